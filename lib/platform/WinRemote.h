#pragma once

// Registered messages between processes of the same user. A process that serves answers
// FindWindow for its top-level windows and SendMessage of the messages it has described, over a
// Unix socket in "$XDG_RUNTIME_DIR/kestrel-atlas" (the folder private to the user, the socket
// too, every peer's user checked). Window handles name windows of one process only, so what a
// message carries is described code by code (its wParam): a value, or the bytes a pointer
// points at, copied there and, for an in-out argument, copied back. Anything not described is
// refused on both sides.

#include "platform/Win32Types.h"

enum REMOTEARG : BYTE {
    REMOTEARG_VALUE, // lParam travels as it is
    REMOTEARG_HANDLE, // a window handle: meaningless elsewhere, so never delivered
    REMOTEARG_IN, // lParam points at `bytes` bytes the receiver reads
    REMOTEARG_INOUT, // the same, and the receiver's changes come back
};

struct REMOTECODE {
    REMOTEARG kind;
    WORD bytes; // for REMOTEARG_IN and REMOTEARG_INOUT, at most 256
};

// Describes codes 0 … count − 1 of a registered message; both ends describe it the same way.
BOOL DescribeRemoteMessage(UINT message, const REMOTECODE* codes, UINT count);
// Starts answering other processes; FALSE when there is no private runtime folder to serve in.
BOOL ServeRemoteMessages();
// Stops answering and removes the socket; calls waiting for this thread are run meanwhile.
void StopServingRemoteMessages();
