#pragma once

// The nested message loop that modal dialogs, message boxes and waiting media commands run.

#include "platform/Win32Types.h"

namespace platform::message {

// Disables `owner` (when it is a window and enabled), then gets and dispatches messages until
// `done(context)` answers true, and enables the owner again. Answers false when WM_QUIT arrived
// first; the quit message is then posted again so that the outer loop ends too.
using ModalDoneFn = bool (*)(void* context);
[[nodiscard]] bool RunModalLoop(HWND owner, ModalDoneFn done, void* context);

} // namespace platform::message
