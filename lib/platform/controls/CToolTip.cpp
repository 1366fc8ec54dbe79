/*
 * Decides when a tip appears, what it says and where it goes, driven by the messages its window
 * receives. Relayed mouse moves pick the tool under the pointer and start the show timer; when
 * that fires, Show fetches the text, sizes and places the window and starts the pop timer, which
 * ends in Hide. The index of the current tool links these steps, with -1 for none, and has to be
 * kept in line with the tool list. The text is fetched at each showing and kept for Paint.
 */
#include "platform/controls/CToolTip.h"

#include "platform/gdi/WinGdi.h"
#include "platform/resource/WinResource.h"

#include <cstring>

namespace platform::controls {

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
// Bounds both the text copied from a caller and the buffer for a string resource.
constexpr size_t kMaxText = 1024;
constexpr COLORREF kBackground = RGB(255, 255, 225);
constexpr int kPadX = 4;
constexpr int kPadY = 2;
constexpr int kBelowPointer = 20; // past the arrow's tip, so the box does not hide what it names

bool IsMouseMessage(UINT msg)
{
    return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST;
}

HFONT TipFont()
{
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

} // namespace

int CToolTip::Find(HWND hwnd, UINT_PTR id) const
{
    for (size_t i = 0; i < m_tools.size(); ++i) {
        if (m_tools[i].info.hwnd == hwnd && m_tools[i].info.uId == id)
            return static_cast<int>(i);
    }
    return -1;
}

bool CToolTip::AddTool(const TOOLINFO* ti)
{
    // The window and id together are a tool's key, so a second tool with the same pair is refused.
    if (!ti || Find(ti->hwnd, ti->uId) >= 0)
        return false;
    Tool tool { *ti, {} };
    // The callback marker and resource ids are not addresses of text, so they must not be read
    // here; TextOf resolves them when the tip is shown.
    if (ti->lpszText && ti->lpszText != LPSTR_TEXTCALLBACK && !IS_INTRESOURCE(ti->lpszText))
        tool.text.assign(ti->lpszText, strnlen(ti->lpszText, kMaxText));
    m_tools.push_back(std::move(tool));
    return true;
}

void CToolTip::DeleteTool(const TOOLINFO* ti)
{
    const int i = ti ? Find(ti->hwnd, ti->uId) : -1;
    if (i < 0)
        return;
    if (i == m_current)
        Hide();
    // Erasing moves later tools down by one: with tool 3 current, deleting tool 1 makes it 2.
    m_current = i == m_current ? -1 : (i < m_current ? m_current - 1 : m_current);
    m_tools.erase(m_tools.begin() + i);
}

int CToolTip::ToolAt(const MSG& msg) const
{
    const POINT pt { GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam) };
    for (size_t i = 0; i < m_tools.size(); ++i) {
        const TOOLINFO& t = m_tools[i].info;
        // A TTF_IDISHWND tool is a whole window, named by its id, and its rect is ignored. Other
        // tools match on their rect in the client coordinates of their window. The first match in
        // the order of adding wins.
        const bool hit = (t.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.uId) == msg.hwnd
                                                   : t.hwnd == msg.hwnd && PtInRect(&t.rect, pt);
        if (hit)
            return static_cast<int>(i);
    }
    return -1;
}

void CToolTip::Relay(const MSG* msg)
{
    if (!msg || !IsMouseMessage(msg->message))
        return;
    // The current tool is left as it is, so further moves over it return early below and do not
    // start the timer again.
    if (msg->message != WM_MOUSEMOVE) {
        Hide(); // a click ends the tip; it comes back only over another tool
        KillTimer(m_hwnd, kShowTimer);
        return;
    }
    const int tool = ToolAt(*msg);
    if (tool == m_current)
        return;
    Hide();
    m_current = tool;
    // Setting the timer under the same id restarts the delay when the pointer goes straight from
    // one tool to another.
    if (tool >= 0 && m_active)
        SetTimer(m_hwnd, kShowTimer, m_initial, nullptr);
    else
        KillTimer(m_hwnd, kShowTimer);
}

std::string CToolTip::TextOf(const Tool& tool) const
{
    const TOOLINFO& t = tool.info;
    LPSTR text = t.lpszText;
    HINSTANCE instance = t.hinst;
    TOOLTIPTEXT ttt {};
    if (text == LPSTR_TEXTCALLBACK) {
        // The owner can answer by filling szText, by pointing lpszText at its own string, or by
        // giving a resource id with its module. The length is bounded below in case szText is
        // filled without a terminator.
        ttt.hdr = { m_hwnd, t.uId, TTN_NEEDTEXT };
        ttt.lpszText = ttt.szText;
        ttt.hinst = t.hinst;
        ttt.uFlags = t.uFlags;
        SendMessage(t.hwnd, WM_NOTIFY, t.uId, reinterpret_cast<LPARAM>(&ttt));
        text = ttt.lpszText;
        instance = ttt.hinst;
        if (text == ttt.szText || !text)
            return std::string(ttt.szText, strnlen(ttt.szText, sizeof ttt.szText));
    } else if (!IS_INTRESOURCE(text)) {
        // Uses the copy made in AddTool, so the caller's string need not outlive that call.
        return tool.text;
    }
    // A null text also lands here as id 0 and gives an empty string, which keeps Show from showing
    // anything.
    if (IS_INTRESOURCE(text)) {
        char buffer[kMaxText];
        const UINT id = static_cast<UINT>(reinterpret_cast<uintptr_t>(text));
        return id && LoadString(instance, id, buffer, sizeof buffer) > 0 ? buffer : "";
    }
    return std::string(text, strnlen(text, kMaxText));
}

void CToolTip::Show()
{
    // Timers repeat until killed, and the tip should appear once per delay.
    KillTimer(m_hwnd, kShowTimer);
    if (m_current < 0 || !m_active)
        return;
    m_text = TextOf(m_tools[static_cast<size_t>(m_current)]);
    if (m_text.empty())
        return;
    HDC dc = GetDC(m_hwnd);
    HGDIOBJ old = SelectObject(dc, TipFont());
    RECT r { 0, 0, 0, 0 };
    // Only measures; the font must be the one Paint uses or the box will not fit the text.
    DrawText(dc, m_text.c_str(), static_cast<int>(m_text.size()), &r,
        DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(m_hwnd, dc);
    const int w = r.right - r.left + 2 * kPadX;
    const int h = r.bottom - r.top + 2 * kPadY;
    POINT at {};
    GetCursorPos(&at);
    at.y += kBelowPointer;
    // On a screen 800 wide, a box of 120 with the pointer at 750 starts at 680. A box wider than
    // the screen starts at 0.
    at.x = std::max(0, std::min(at.x, static_cast<LONG>(GetSystemMetrics(SM_CXSCREEN) - w)));
    // With the pointer at 590, a height of 18 and a screen of 600, y goes from 610 to 568, so the
    // box ends 4 pixels above the pointer.
    if (at.y + h > GetSystemMetrics(SM_CYSCREEN))
        at.y -= kBelowPointer + h + 4; // above the pointer at the bottom of the screen
    SetWindowPos(m_hwnd, HWND_TOPMOST, at.x, at.y, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    m_shown = true;
    SetTimer(m_hwnd, kPopTimer, m_autoPop, nullptr);
}

void CToolTip::Hide()
{
    KillTimer(m_hwnd, kPopTimer);
    if (!m_shown)
        return;
    m_shown = false;
    ShowWindow(m_hwnd, SW_HIDE);
}

void CToolTip::Paint()
{
    PAINTSTRUCT ps {};
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT r {};
    GetClientRect(m_hwnd, &r);
    HBRUSH back = CreateSolidBrush(kBackground);
    FillRect(dc, &r, back);
    DeleteObject(back);
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HGDIOBJ old = SelectObject(dc, TipFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    // Takes off the padding that Show added around the measured text.
    InflateRect(&r, -kPadX, -kPadY);
    DrawText(dc, m_text.c_str(), static_cast<int>(m_text.size()), &r,
        DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
    SelectObject(dc, old);
    EndPaint(m_hwnd, &ps);
}

LRESULT CToolTip::Message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case TTM_ADDTOOL:
        return AddTool(reinterpret_cast<const TOOLINFO*>(lParam));
    case TTM_DELTOOL:
        DeleteTool(reinterpret_cast<const TOOLINFO*>(lParam));
        return 0;
    case TTM_NEWTOOLRECT:
        if (const auto* ti = reinterpret_cast<const TOOLINFO*>(lParam);
            ti && Find(ti->hwnd, ti->uId) >= 0)
            m_tools[static_cast<size_t>(Find(ti->hwnd, ti->uId))].info.rect = ti->rect;
        return 0;
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(m_tools.size());
    case TTM_RELAYEVENT:
        Relay(reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_ACTIVATE:
        // A show timer still running needs no care here, as Show checks this flag when it fires.
        m_active = wParam != 0;
        if (!m_active)
            Hide();
        return 0;
    case TTM_SETDELAYTIME: {
        const UINT ms = LOWORD(lParam);
        if (wParam == TTDT_AUTOMATIC || wParam == TTDT_INITIAL)
            m_initial = ms;
        // An automatic delay of 200 sets the initial delay to 200 and the pop delay to 2000.
        if (wParam == TTDT_AUTOMATIC || wParam == TTDT_AUTOPOP)
            m_autoPop = wParam == TTDT_AUTOMATIC ? ms * 10 : ms;
        return 0;
    }
    case TTM_POP:
        Hide();
        return 0;
    case WM_TIMER:
        if (wParam == kShowTimer)
            Show();
        else if (wParam == kPopTimer)
            Hide();
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    default:
        return DefWindowProc(m_hwnd, msg, wParam, lParam);
    }
}

} // namespace platform::controls
