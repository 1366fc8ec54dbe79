#pragma once

// The socket side of the remote messages: where the sockets live, the checks that keep them
// to one user, and whole frames written and read with a time limit.

#include "platform/remote/CRemoteFrame.h"

#include <string>
#include <vector>

namespace platform::remote {

// "$XDG_RUNTIME_DIR/kestrel-atlas"; empty without an absolute XDG_RUNTIME_DIR.
std::string SocketFolder();
// A real folder of this user that nobody else may enter.
[[nodiscard]] bool IsPrivateFolder(const std::string& folder);
// Makes the folder (mode 0700) when missing; false unless it is then private.
[[nodiscard]] bool EnsurePrivateFolder(const std::string& folder);
// The process at the other end runs as this process's user.
[[nodiscard]] bool PeerIsSameUser(int fd);
// A stream socket connected to `path`, peer checked; -1 on failure.
int ConnectTo(const std::string& path);
[[nodiscard]] bool WriteFrame(int fd, const CRemoteFrame& frame, int timeoutMs);
// Reads one frame, keeping whatever follows it in `pending`; false on a bad frame, the end of
// the stream or the time limit.
[[nodiscard]] bool ReadFrame(
    int fd, std::vector<uint8_t>& pending, CRemoteFrame& frame, int timeoutMs);

} // namespace platform::remote
