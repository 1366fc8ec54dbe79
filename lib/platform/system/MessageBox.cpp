// Message boxes. Caption and text also go to standard error: a user who started the program
// from a terminal sees why it stopped even when no window can be shown.

#include "platform/WinUser.h"
#include "platform/backend/Backend.h"
#include "platform/message/ModalLoop.h"

#include <cstdio>

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    const char* t = text ? text : "";
    const char* c = caption ? caption : "Error";
    std::fprintf(stderr, "%s: %s\n", c, t);
    std::fflush(stderr);
    HWND capture = GetCapture();
    if (capture)
        SendMessage(capture, WM_CANCELMODE, 0, 0);
    // The owner takes no input while the box is up, as with any modal window.
    bool disable = owner && IsWindow(owner) && IsWindowEnabled(owner);
    if (disable)
        EnableWindow(owner, FALSE);
    int answer = platform::backend::Active().ShowMessageBox(t, c, type);
    if (disable && IsWindow(owner))
        EnableWindow(owner, TRUE);
    return answer;
}
