#pragma once

// The standard controls of the Win32-like API: static texts ("STATIC"), push buttons, check
// boxes and group boxes ("BUTTON"), and the tooltip control (TOOLTIPS_CLASS). Combo boxes and
// edit controls are not here.

#include "platform/WinUser.h"

// Static controls
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_ICON = 0x0003;
constexpr DWORD SS_SIMPLE = 0x000B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;
constexpr DWORD SS_BITMAP = 0x000E;
constexpr DWORD SS_TYPEMASK = 0x001F;
constexpr DWORD SS_NOPREFIX = 0x0080;
constexpr DWORD SS_NOTIFY = 0x0100;
constexpr DWORD SS_CENTERIMAGE = 0x0200;
constexpr UINT STN_CLICKED = 0;

// Buttons
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_TYPEMASK = 0x000F;
constexpr DWORD BS_LEFTTEXT = 0x0020;
constexpr DWORD BS_NOTIFY = 0x4000;
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTATE = 0x00F3;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;
constexpr UINT BST_UNCHECKED = 0x0000;
constexpr UINT BST_CHECKED = 0x0001;
constexpr UINT BST_INDETERMINATE = 0x0002;
constexpr UINT BST_PUSHED = 0x0004;
constexpr UINT BST_FOCUS = 0x0008;
constexpr UINT BN_CLICKED = 0;

// Tooltips
#define TOOLTIPS_CLASS "tooltips_class32"
constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;
constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_CENTERTIP = 0x0002;
constexpr UINT TTF_SUBCLASS = 0x0010;
constexpr UINT TTF_TRANSPARENT = 0x0100;
constexpr UINT TTM_ACTIVATE = 0x0401;
constexpr UINT TTM_SETDELAYTIME = 0x0403;
constexpr UINT TTM_ADDTOOL = 0x0404;
constexpr UINT TTM_DELTOOL = 0x0405;
constexpr UINT TTM_NEWTOOLRECT = 0x0406;
constexpr UINT TTM_RELAYEVENT = 0x0407;
constexpr UINT TTM_GETTOOLCOUNT = 0x040D;
constexpr UINT TTM_POP = 0x041C;
constexpr WPARAM TTDT_AUTOMATIC = 0;
constexpr WPARAM TTDT_RESHOW = 1;
constexpr WPARAM TTDT_AUTOPOP = 2;
constexpr WPARAM TTDT_INITIAL = 3;
constexpr UINT TTN_FIRST = 0u - 520u;
constexpr UINT TTN_NEEDTEXT = TTN_FIRST - 0;
constexpr UINT TTN_SHOW = TTN_FIRST - 1;
constexpr UINT TTN_POP = TTN_FIRST - 2;
// Asks the tool's window for the text with TTN_NEEDTEXT each time the tip shows.
#define LPSTR_TEXTCALLBACK (reinterpret_cast<LPSTR>(static_cast<intptr_t>(-1)))

struct TOOLINFO {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd; // the window that holds the tool and receives TTN_NEEDTEXT
    UINT_PTR uId; // the tool's id, or its window with TTF_IDISHWND
    RECT rect; // in hwnd's client coordinates, unless TTF_IDISHWND
    HINSTANCE hinst;
    LPSTR lpszText; // a text, a string id (MAKEINTRESOURCE) with hinst, or LPSTR_TEXTCALLBACK
    LPARAM lParam;
};
using LPTOOLINFO = TOOLINFO*;

// TTN_NEEDTEXT: the answer is lpszText (a text, or a string id with hinst), or szText, which
// holds 79 characters and the terminating zero.
struct TOOLTIPTEXT {
    NMHDR hdr;
    LPSTR lpszText;
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
using LPTOOLTIPTEXT = TOOLTIPTEXT*;

namespace platform::controls {

// Registers "STATIC", "BUTTON" and TOOLTIPS_CLASS once; every entry point that creates them
// through the dialog manager calls it, and a program that creates them itself calls it (or
// InitCommonControls) first.
void RegisterControlClasses();

} // namespace platform::controls

void InitCommonControls();
