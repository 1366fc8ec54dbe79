// Reaching a dialog's controls by id, and dialog units.

#include "platform/WinUser.h"
#include "platform/controls/WinControls.h"
#include "platform/dialog/CDialogState.h"
#include "platform/dialog/WinDialog.h"

#include <cstdio>

using platform::dialog::CDialogState;

// Scales the four edges in place from dialog units to pixels: with base units 8 and 16, (7, 7, 57,
// 21) becomes (14, 14, 114, 42).
BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    auto s = CDialogState::Find(dialog);
    if (!s || !rect)
        return FALSE;
    rect->left = MulDiv(rect->left, s->m_baseX, 4);
    rect->right = MulDiv(rect->right, s->m_baseX, 4);
    rect->top = MulDiv(rect->top, s->m_baseY, 8);
    rect->bottom = MulDiv(rect->bottom, s->m_baseY, 8);
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    // These values stand if MeasureBaseUnits cannot measure the font.
    int x = 8;
    int y = 16;
    platform::dialog::MeasureBaseUnits(nullptr, x, y);
    return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y));
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowText(item, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        // A missing control leaves an empty string, so the caller's buffer is readable either way.
        if (buffer && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowText(item, buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    // The longest result, -2147483648, takes 11 characters and the terminating zero.
    char text[16];
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else
        std::snprintf(text, sizeof text, "%u", value);
    return SetDlgItemText(dialog, id, text);
}

// Accepts blanks, a sign, digits and trailing blanks, and nothing else. Failure also returns 0, so
// only *translated tells it from a real zero.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    if (translated)
        *translated = FALSE;
    char text[64];
    if (!GetDlgItemText(dialog, id, text, sizeof text))
        return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    // A minus counts only in a signed read; otherwise it stays in place and fails the digit test
    // below.
    const bool negative = isSigned && *p == '-';
    p += negative || *p == '+' ? 1 : 0;
    if (*p < '0' || *p > '9')
        return 0;
    unsigned long long v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + static_cast<unsigned>(*p - '0');
        // Testing after each digit keeps v far below the 64-bit limit, however long the number is.
        if (v > 0xFFFFFFFFull)
            return 0;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    // The negative side reaches one further: -2147483648 is accepted, while 2147483648 is refused
    // in a signed read.
    const unsigned long long limit
        = isSigned ? (negative ? 0x80000000ull : 0x7FFFFFFFull) : 0xFFFFFFFFull;
    if (*p != '\0' || v > limit)
        return 0;
    if (translated)
        *translated = TRUE;
    // Unsigned subtraction gives the two's complement without signed overflow: -5 returns
    // 0xFFFFFFFB.
    return negative ? static_cast<UINT>(0u - static_cast<UINT>(v)) : static_cast<UINT>(v);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessage(item, msg, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item)
        return FALSE;
    SendMessage(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    // A missing control answers 0, the same as BST_UNCHECKED.
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}
