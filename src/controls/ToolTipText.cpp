/*
 * Answers a tooltip's text request by loading a string resource into the notification's own buffer
 * and pointing the reply at it.
 */
#include "controls/ToolTipText.h"

#include "framework/CString.h"

#include <cstring>

namespace controls {

namespace {

constexpr size_t kTipLength = 79;

} // namespace

bool AnswerToolTipText(NMHDR* header)
{
    if (!header || header->code != TTN_NEEDTEXT)
        return false;
    auto* tip = reinterpret_cast<TOOLTIPTEXT*>(header);
    UINT id = UINT(header->idFrom);
    if (tip->uFlags & TTF_IDISHWND)
        id = UINT(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
    CString text;
    text.LoadString(id);
    // strncpy writes no terminator when it cuts a long string; the zeroed last character of the
    // 80-character buffer supplies it.
    std::memset(tip->szText, 0, sizeof tip->szText);
    std::strncpy(tip->szText, text, kTipLength);
    tip->lpszText = tip->szText;
    return true;
}

} // namespace controls
