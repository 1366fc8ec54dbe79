/*
 * Runs a nested message loop until the caller's test passes, with the owner disabled meanwhile,
 * and hands a WM_QUIT on to the loop outside.
 */
#include "platform/message/ModalLoop.h"

#include "platform/WinUser.h"

namespace platform::message {

bool RunModalLoop(HWND owner, ModalDoneFn done, void* context)
{
    // An owner that was already disabled stays so afterwards: only a disabling done here is
    // undone.
    bool reenable = owner && IsWindow(owner) && IsWindowEnabled(owner);
    if (reenable)
        EnableWindow(owner, FALSE);
    bool quit = false;
    MSG msg {};
    while (!done(context)) {
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            quit = true;
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (reenable && IsWindow(owner))
        EnableWindow(owner, TRUE);
    return !quit;
}

} // namespace platform::message
