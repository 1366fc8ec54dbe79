/*
 * Runs a single-line text field: m_text holds the characters, caret, selection and undo state, and
 * this code adds input, layout, scrolling and drawing. Message hands keys, characters and mouse
 * input to methods that alter m_text and then call Changed, which brings layout, scroll position,
 * caret and parent up to date. Layout keeps the x position of each character in m_offsets, and
 * ScrollToCaret, HitTest and PaintText all read that table. It must therefore be rebuilt after a
 * text change before any of them runs.
 */
#include "platform/controls/CEditControl.h"

#include "platform/backend/Backend.h"
#include "platform/controls/ControlObject.h"
#include "platform/controls/ControlProcs.h"
#include "platform/controls/ControlText.h"
#include "platform/gdi/WinGdi.h"

#include <algorithm>
#include <cstring>

namespace platform::controls {

namespace {

constexpr UINT_PTR kBlinkTimer = 1;
constexpr UINT kBlinkMs = 530;
constexpr int kMargin = 2;

bool Pressed(int key)
{
    return GetKeyState(key) < 0;
}

} // namespace

// Layout is needed even for an empty text, as it gives m_offsets its one entry; ScrollToCaret and
// HitTest rely on the table never being empty.
CEditControl::CEditControl(HWND hwnd, const CREATESTRUCT* cs)
    : m_hwnd(hwnd)
{
    (void)m_text.SetText(cs && cs->lpszName ? cs->lpszName : "");
    Layout(); // widths come with the font at WM_CREATE; until then every offset is 0
}

void CEditControl::Measure()
{
    HDC dc = GetDC(m_hwnd);
    HGDIOBJ old = SelectObject(dc, m_font ? m_font : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm {};
    GetTextMetrics(dc, &tm);
    m_lineHeight = tm.tmHeight;
    // Widths are taken for each byte value on its own, and PaintText also draws one byte at a
    // time. Text on screen and positions in m_offsets therefore agree, with no pair spacing
    // between characters.
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        SIZE size {};
        GetTextExtentPoint32(dc, &ch, 1, &size);
        m_widths[static_cast<size_t>(c)] = size.cx;
    }
    SelectObject(dc, old);
    ReleaseDC(m_hwnd, dc);
    Layout();
}

// Builds one entry more than there are characters, the last being the full width, so a caret
// behind the text has a position too. Widths of 7, 8 and 6 give 0, 7, 15, 21.
void CEditControl::Layout()
{
    const std::string& text = m_text.Text();
    m_offsets.resize(text.size() + 1);
    int x = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        m_offsets[i] = x;
        // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
        x += m_widths[static_cast<unsigned char>(text[i])];
    }
    m_offsets[text.size()] = x;
}

RECT CEditControl::TextArea() const
{
    RECT r {};
    GetClientRect(m_hwnd, &r);
    InflateRect(&r, -kMargin, 0);
    return r;
}

bool CEditControl::ReadOnly() const
{
    return (GetWindowLong(m_hwnd, GWL_STYLE) & ES_READONLY) != 0;
}

// Scrolls only when the caret has left the view, and then by more than needed, so that some text
// beyond it shows. In a field 100 wide, a caret at 250 with scroll 0 gives 250 - 75 = 175; going
// back to 150 gives 150 - 25 = 125.
void CEditControl::ScrollToCaret()
{
    const RECT area = TextArea();
    const int width = std::max(1, static_cast<int>(area.right - area.left));
    const int caretX = m_offsets[m_text.Caret()];
    if (caretX < m_scroll)
        m_scroll = std::max(0, caretX - width / 4);
    else if (caretX >= m_scroll + width)
        m_scroll = caretX - width * 3 / 4;
    // No blank space is kept on the right once the text's end is in view.
    m_scroll = std::max(0, std::min(m_scroll, m_offsets.back() - width + 1));
}

// Returns the gap between characters nearest to a client x, from 0 to the text length. With
// offsets 0, 7, 15, 21, position 10 is nearer to 7 and gives 1; position 11 is halfway and goes to
// the right, giving 2. Points beyond either end give the first or last gap.
size_t CEditControl::HitTest(int x) const
{
    const int at = x - TextArea().left + m_scroll;
    const auto next = std::lower_bound(m_offsets.begin(), m_offsets.end(), at);
    if (next == m_offsets.begin())
        return 0;
    if (next == m_offsets.end())
        return m_offsets.size() - 1;
    const size_t i = static_cast<size_t>(next - m_offsets.begin());
    return (at - m_offsets[i - 1] < *next - at) ? i - 1 : i;
}

void CEditControl::Notify(UINT code)
{
    SendMessage(GetParent(m_hwnd), WM_COMMAND,
        MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(m_hwnd)), static_cast<WORD>(code)),
        reinterpret_cast<LPARAM>(m_hwnd));
}

// Shows the caret at once and starts a full blink period, so it stays visible while the user
// types. Setting a timer with the same id replaces the running one.
void CEditControl::RestartBlink()
{
    if (!m_focused)
        return;
    m_caretOn = true;
    SetTimer(m_hwnd, kBlinkTimer, kBlinkMs, nullptr);
}

// The common end of every edit and caret move. The order matters: ScrollToCaret looks up the caret
// in m_offsets, which must match the new text by then, and EN_CHANGE goes last because the parent
// may read or replace the text while handling it. False means that only the caret or selection
// moved.
void CEditControl::Changed(bool textChanged)
{
    if (textChanged) {
        Layout();
        m_modified = true;
    }
    ScrollToCaret();
    RestartBlink();
    InvalidateRect(m_hwnd, nullptr, TRUE);
    if (textChanged)
        Notify(EN_CHANGE);
}

void CEditControl::Copy() const
{
    if (m_text.HasSelection())
        backend::Active().SetClipboardText(m_text.Selected());
}

void CEditControl::Undo()
{
    if (!ReadOnly())
        Changed(m_text.Undo());
}

void CEditControl::Cut()
{
    // The test for a selection is needed because the same Erase(true) serves Backspace in Char.
    if (ReadOnly() || !m_text.HasSelection())
        return;
    Copy();
    Changed(m_text.Erase(true));
}

void CEditControl::Paste()
{
    if (ReadOnly())
        return;
    // The length that remains once the selection is replaced, which has to be taken before Replace
    // alters the text. With 8 characters, 3 of them selected, it is 5.
    const size_t before = m_text.Text().size() - (m_text.SelEnd() - m_text.SelStart());
    const std::string clip = backend::Active().ClipboardText();
    const bool changed = m_text.Replace(clip);
    Changed(changed);
    // Reports that the clipboard text did not fit. With a limit of 10 and 5 characters remaining,
    // pasting 7 would need 12 and sends EN_MAXTEXT once the text is full; pasting 5 fills it
    // exactly and sends nothing.
    if (!clip.empty() && m_text.Text().size() == m_text.Limit()
        && before + clip.size() > m_text.Limit())
        Notify(EN_MAXTEXT);
}

// Returns whether the key was used. Caret moves and Ctrl+A leave the switch by break and share the
// Changed(false) at the end; editing keys call Changed through their own methods and return
// directly.
bool CEditControl::Key(WPARAM key)
{
    const bool shift = Pressed(VK_SHIFT);
    const bool ctrl = Pressed(VK_CONTROL);
    using Motion = CEditText::Motion;
    switch (key) {
    case VK_LEFT:
        m_text.Move(ctrl ? Motion::WordLeft : Motion::Left, shift);
        break;
    case VK_RIGHT:
        m_text.Move(ctrl ? Motion::WordRight : Motion::Right, shift);
        break;
    case VK_HOME:
        m_text.Move(Motion::Home, shift);
        break;
    case VK_END:
        m_text.Move(Motion::End, shift);
        break;
    case VK_DELETE:
        if (shift)
            Cut();
        else if (!ReadOnly())
            Changed(m_text.Erase(false));
        return true;
    case VK_INSERT:
        if (ctrl)
            Copy();
        else if (shift)
            Paste();
        return true;
    case 'A':
    case 'C':
    case 'V':
    case 'X':
    case 'Z':
        // Without Ctrl these are ordinary letters, which must go on to arrive as WM_CHAR. With
        // Ctrl, the control character that follows is dropped by Char.
        if (!ctrl)
            return false;
        if (key == 'A')
            m_text.SelectAll();
        else if (key == 'C')
            Copy();
        else if (key == 'V')
            Paste();
        else if (key == 'X')
            Cut();
        else
            Undo();
        if (key != 'A')
            return true;
        break;
    default:
        return false;
    }
    Changed(false);
    return true;
}

void CEditControl::Char(char c)
{
    if (ReadOnly())
        return;
    // Backspace has to be tested before the filter below, which would drop it as a control
    // character.
    if (c == '\b') {
        Changed(m_text.Erase(true));
        return;
    }
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F)
        return; // Enter, Esc, Tab and other control characters are not text
    if (!m_text.Type(c)) {
        Notify(EN_MAXTEXT);
        return;
    }
    Changed(true);
}

void CEditControl::Mouse(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const size_t at = HitTest(GET_X_LPARAM(lParam));
    if (msg == WM_LBUTTONDOWN) {
        if (GetFocus() != m_hwnd)
            SetFocus(m_hwnd);
        SetCapture(m_hwnd);
        // With Shift held the old anchor stays and the selection reaches to the click; otherwise
        // both ends meet at the click, which only places the caret.
        m_text.Select((wParam & MK_SHIFT) ? m_text.Anchor() : at, at);
    } else if (msg == WM_LBUTTONDBLCLK) {
        size_t start = 0;
        size_t end = 0;
        m_text.WordAt(at, start, end);
        m_text.Select(start, end);
    } else if (msg == WM_MOUSEMOVE) {
        // Only a drag that began with a press in this field selects text; plain pointer movement
        // is ignored.
        if (GetCapture() != m_hwnd)
            return;
        m_text.Select(m_text.Anchor(), at);
    } else {
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
        return;
    }
    Changed(false);
}

void CEditControl::Focus(bool focused)
{
    // Set first, because RestartBlink does nothing while the field has no focus.
    m_focused = focused;
    if (focused) {
        RestartBlink();
    } else {
        KillTimer(m_hwnd, kBlinkTimer);
        m_caretOn = false;
    }
    InvalidateRect(m_hwnd, nullptr, TRUE);
    Notify(focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

void CEditControl::PaintText(HDC dc, const RECT& area, COLORREF text)
{
    const std::string& s = m_text.Text();
    const int top = area.top + (area.bottom - area.top - m_lineHeight) / 2;
    const bool showSelection = m_focused || (GetWindowLong(m_hwnd, GWL_STYLE) & ES_NOHIDESEL) != 0;
    // Equal ends make an empty range, so a hidden selection needs no separate drawing path.
    const size_t selStart = showSelection ? m_text.SelStart() : 0;
    const size_t selEnd = showSelection ? m_text.SelEnd() : 0;
    HBRUSH highlight = GetSysColorBrush(COLOR_HIGHLIGHT);
    // Only the characters in view are drawn, so a long text costs no more than a short one.
    size_t i = static_cast<size_t>(
        std::upper_bound(m_offsets.begin(), m_offsets.end(), m_scroll) - m_offsets.begin());
    i = i ? i - 1 : 0;
    for (; i < s.size(); ++i) {
        const int x = area.left + m_offsets[i] - m_scroll;
        if (x >= area.right)
            break;
        const bool selected = i >= selStart && i < selEnd;
        if (selected) {
            RECT cell { x, top, x + m_widths[static_cast<unsigned char>(s[i])],
                top + m_lineHeight };
            FillRect(dc, &cell, highlight);
        }
        SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
        TextOut(dc, x, top, &s[i], 1);
    }
    if (m_focused && m_caretOn) {
        const int x = area.left + m_offsets[m_text.Caret()] - m_scroll;
        RECT caret { x, top, x + 1, top + m_lineHeight };
        HBRUSH brush = CreateSolidBrush(text);
        FillRect(dc, &caret, brush);
        DeleteObject(brush);
    }
}

void CEditControl::Paint()
{
    PAINTSTRUCT ps {};
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT client {};
    GetClientRect(m_hwnd, &client);
    const bool enabled = IsWindowEnabled(m_hwnd);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    SetBkColor(dc, GetSysColor(enabled && !ReadOnly() ? COLOR_WINDOW : COLOR_BTNFACE));
    // A disabled or read-only edit takes the colours of a static text, as on the platform.
    const UINT colourMsg = enabled && !ReadOnly() ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
    HBRUSH back = ParentColour(m_hwnd, colourMsg, dc);
    FillRect(dc, &client,
        back ? back
             : GetSysColorBrush(colourMsg == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(dc, m_font ? m_font : GetStockObject(SYSTEM_FONT));
    RECT area = TextArea();
    // Characters cut by either edge are drawn whole, and the clip keeps them out of the margins.
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    // The colour is read back from the dc after ParentColour, so a colour set there is used for
    // text and caret. It is passed as a value because PaintText changes the dc's colour for
    // selected characters.
    PaintText(dc, area, GetTextColor(dc));
    SelectObject(dc, old);
    EndPaint(m_hwnd, &ps);
}

LRESULT CEditControl::GetSel(WPARAM wParam, LPARAM lParam) const
{
    const auto start = static_cast<DWORD>(m_text.SelStart());
    const auto end = static_cast<DWORD>(m_text.SelEnd());
    if (auto* p = reinterpret_cast<DWORD*>(wParam))
        *p = start;
    if (auto* p = reinterpret_cast<DWORD*>(lParam))
        *p = end;
    // The packed result has 16 bits for each end, so larger positions show as 65535. The values
    // written through the pointers are complete.
    return MAKELRESULT(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
}

void CEditControl::SetSel(WPARAM wParam, LPARAM lParam)
{
    const auto start = static_cast<int>(wParam);
    const auto end = static_cast<int>(lParam);
    const size_t size = m_text.Text().size();
    if (start < 0) {
        m_text.Select(m_text.Caret(), m_text.Caret()); // -1 only removes the selection
    } else {
        // An end of -1 means the end of the text, so 0 and -1 select everything.
        m_text.Select(static_cast<size_t>(start), end < 0 ? size : static_cast<size_t>(end));
    }
    Changed(false);
}

LRESULT CEditControl::Message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        Measure();
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        Measure();
        if (LOWORD(lParam))
            InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_SETTEXT: {
        const bool changed = m_text.SetText(lParam ? reinterpret_cast<const char*>(lParam) : "");
        m_scroll = 0;
        m_modified = false;
        // Layout is called here and not through Changed(true), which would mark the text as
        // modified by the user. Changed(false) then needs the finished offsets, and EN_CHANGE is
        // sent separately.
        if (changed)
            Layout();
        Changed(false);
        if (changed)
            Notify(EN_CHANGE);
        return TRUE;
    }
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        const size_t n = std::min(m_text.Text().size(), static_cast<size_t>(wParam) - 1);
        std::memcpy(buffer, m_text.Text().data(), n);
        buffer[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_text.Text().size());
    case WM_ENABLE:
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_SIZE:
        ScrollToCaret();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Focus(msg == WM_SETFOCUS);
        return 0;
    case WM_TIMER:
        if (wParam != kBlinkTimer)
            return 0;
        m_caretOn = !m_caretOn;
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case WM_KEYDOWN:
        return Key(wParam) ? 0 : DefWindowProc(m_hwnd, msg, wParam, lParam);
    case WM_CHAR:
        Char(static_cast<char>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        Mouse(msg, wParam, lParam);
        return 0;
    case WM_CAPTURECHANGED:
        return 0;
    case WM_GETDLGCODE:
        // DLGC_HASSETSEL lets a dialog select the whole text with EM_SETSEL when the user tabs
        // into the field.
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case EM_GETSEL:
        return GetSel(wParam, lParam);
    case EM_SETSEL:
        SetSel(wParam, lParam);
        return 0;
    case EM_REPLACESEL:
        // Replaces the selection on the program's behalf, so the read-only style, which stops the
        // user's editing, is not consulted.
        Changed(m_text.Replace(lParam ? reinterpret_cast<const char*>(lParam) : ""));
        return 0;
    case EM_LIMITTEXT:
        m_text.SetLimit(static_cast<size_t>(wParam));
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(m_text.Limit());
    case EM_GETMODIFY:
        return m_modified;
    case EM_SETMODIFY:
        m_modified = wParam != 0;
        return 0;
    case EM_SETREADONLY: {
        // The style bit is the only record of this state; ReadOnly reads it on each call, so edits
        // and colours follow at once.
        const LONG style = GetWindowLong(m_hwnd, GWL_STYLE);
        SetWindowLong(m_hwnd, GWL_STYLE,
            wParam ? (style | static_cast<LONG>(ES_READONLY))
                   : (style & ~static_cast<LONG>(ES_READONLY)));
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    }
    case WM_COPY:
        Copy();
        return 0;
    case WM_CUT:
        Cut();
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        Undo();
        return m_text.CanUndo();
    case EM_CANUNDO:
        return m_text.CanUndo();
    case WM_CLEAR:
        if (!ReadOnly() && m_text.HasSelection())
            Changed(m_text.Erase(true));
        return 0;
    default:
        return DefWindowProc(m_hwnd, msg, wParam, lParam);
    }
}

LRESULT EditWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ControlObjectProc<CEditControl>(hwnd, msg, wParam, lParam);
}

} // namespace platform::controls
