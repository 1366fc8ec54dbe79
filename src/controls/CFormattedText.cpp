/*
 * Lays marked-up text out word by word on a device context, one page at a time, and records where
 * the page after it begins. GoToPage picks a page; LayoutPage, run by a paint or directly when
 * nothing shows, restores that page's record through ApplyRecord and calls RunPage. RunPage walks
 * the bytes, collects a word between m_wordStart and m_cursor and has OutputWord measure, wrap and
 * draw it, while braces change font and colour through OpenGroup and CloseGroup. A word without
 * room makes RecordNextPage save the state, so pages have to be reached in order. m_pDC is set
 * only while a run needs it.
 */
#include "controls/CFormattedText.h"

#include "controls/FormattedMarks.h"
#include "framework/CPaintDC.h"

#include <algorithm>
#include <cstring>

using controls::At;
using controls::EMarkByte;

BEGIN_MESSAGE_MAP(CFormattedText, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
END_MESSAGE_MAP()

CFormattedText::CFormattedText()
    : m_pageStarts(1)
{
    ResetPages();
}

CFormattedText::~CFormattedText()
{
    DestroyWindow();
}

BOOL CFormattedText::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.dwExStyle |= WS_EX_TRANSPARENT;
    return CWnd::PreCreateWindow(cs);
}

int CFormattedText::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_createX = lpCreateStruct->x;
    m_createY = lpCreateStruct->y;
    m_createWidth = lpCreateStruct->cx;
    m_createHeight = lpCreateStruct->cy;
    return 0;
}

void CFormattedText::OnPaint()
{
    // Made before the test, because beginning the paint validates the window; otherwise WM_PAINT
    // would come again and again.
    CPaintDC dc(this);
    if (m_currentPage < 0)
        return;
    // Lent to LayoutPage, which then neither fetches nor releases one; cleared afterwards because
    // dc ends with this method.
    m_pDC = &dc;
    LayoutPage();
    m_pDC = nullptr;
}

void CFormattedText::SetText(LPCSTR text)
{
    const std::string next = text ? text : "";
    if (next == m_text)
        return;
    m_text = next;
    ResetPages();
}

void CFormattedText::ResetPages()
{
    m_moreText = FALSE;
    m_wordStart = m_cursor = 0;
    m_groupDepth = 0;
    m_currentPage = -1;
    // The first record keeps the base font and colour: only they survive a new text.
    CPageRecord first = m_pageStarts.front();
    m_pageStarts.assign(1, CPageRecord {});
    first.valid = true;
    first.textOffset = 0;
    first.groupDepth = 0;
    first.groupKinds = {};
    m_pageStarts.front() = first;
}

void CFormattedText::SetBaseFont(LPCSTR faceName, int pointSize, WORD style)
{
    m_faceName = m_savedFace
        = std::string(faceName ? faceName : "").substr(0, controls::kMaxFaceName);
    m_pointSize = m_savedSize = pointSize;
    m_style = style;
    // Record 0 needs the values too, or the next layout of page 0 would bring the old ones back
    // through ApplyRecord.
    CPageRecord& first = m_pageStarts.front();
    first.faceName = m_faceName;
    first.pointSize = pointSize;
    first.style = style;
    BuildFont();
}

void CFormattedText::SetBaseColour(COLORREF colour)
{
    m_colour = colour;
    m_pageStarts.front().colour = colour;
}

int CFormattedText::GetPageStart(int page) const
{
    if (page < 0 || static_cast<size_t>(page) >= m_pageStarts.size() || !m_pageStarts[page].valid)
        return -1;
    return static_cast<int>(m_pageStarts[page].textOffset);
}

BOOL CFormattedText::GoToPage(int page)
{
    if (GetPageStart(page) < 0)
        return m_moreText;
    m_currentPage = page;
    if (!m_hWnd)
        return m_moreText;
    if (!IsWindowVisible()) {
        // Nothing shows, but the layout finds whether text remains and where the next page
        // begins.
        LayoutPage();
        return m_moreText;
    }
    // The page before lies on the parent's picture: that is drawn first, then this page.
    if (CWnd* parent = GetParent()) {
        const CRect under(
            m_createX, m_createY, m_createX + m_createWidth, m_createY + m_createHeight);
        parent->InvalidateRect(&under, TRUE);
        parent->UpdateWindow();
    }
    // A pending paint runs here and not from the queue, so m_moreText is that of the new page when
    // it is returned.
    UpdateWindow();
    return m_moreText;
}

void CFormattedText::LayoutPage()
{
    if (m_text.empty() || m_currentPage < 0)
        return;
    // Points into m_pageStarts, which RunPage may enlarge and so move: do not use start after that
    // call.
    const CPageRecord& start = m_pageStarts[m_currentPage];
    m_cursor = m_wordStart = start.textOffset;
    const bool heldDC = m_pDC != nullptr;
    if (!heldDC) {
        // Without a window of its own there is nothing to draw on (GetDC would give the
        // screen's).
        if (!m_hWnd)
            return;
        m_pDC = GetDC();
        if (!m_pDC)
            return;
    }
    // Needs m_pDC in place, since BuildFont takes the resolution from it.
    ApplyRecord(start);
    m_area = CRect(0, 0, m_createWidth, m_createHeight);
    RunPage();
    if (!heldDC) {
        ReleaseDC(m_pDC);
        m_pDC = nullptr;
    }
}

void CFormattedText::ApplyRecord(const CPageRecord& record)
{
    // Compared before the members are overwritten. The colour does not count, as it is no part of
    // the font.
    const bool changed = record.pointSize != m_pointSize || record.style != m_style
        || record.faceName != m_faceName;
    m_pointSize = record.pointSize;
    m_style = record.style;
    m_faceName = record.faceName;
    m_colour = record.colour;
    m_groupDepth = record.groupDepth;
    m_groupKinds = record.groupKinds;
    if (changed || !m_font.m_hObject)
        BuildFont();
}

void CFormattedText::RunPage()
{
    m_run = CRun {};
    m_run.penX = m_area.left;
    m_run.penY = m_area.top;
    m_run.pageStart = m_cursor;
    size_t count = 0;
    // Each case ends the word collected so far (or adds to it) and says where the next begins.
    auto next = [&](size_t wordStart) {
        count = 0;
        m_cursor = m_wordStart = wordStart;
    };
    while (!m_run.full) {
        switch (controls::ClassOf(At(m_text, m_cursor))) {
        case EMarkByte::kEnd:
            OutputWord(count, true);
            m_moreText = FALSE;
            return;
        case EMarkByte::kWord:
            ++count;
            ++m_cursor;
            break;
        case EMarkByte::kSeparator:
            // The separator belongs to the word before it, so its width moves the pen on: "ab cd"
            // is drawn as "ab " and "cd".
            OutputWord(count + 1, false);
            next(m_cursor + 1);
            break;
        case EMarkByte::kLineEnd:
            OutputWord(count, true);
            next(m_cursor + 1);
            break;
        case EMarkByte::kSkip:
            // Drawn words are runs of the text, so a byte that is never drawn ends one.
            OutputWord(count, false);
            next(m_cursor + 1);
            break;
        case EMarkByte::kClose:
            // On a full page the group stays open: a next page starts at the word before the brace
            // and reads the brace again.
            if (!OutputWord(count, false))
                CloseGroup();
            next(m_cursor + 1);
            break;
        case EMarkByte::kOpen:
            if (!OpenBrace(count)) {
                m_moreText = FALSE;
                return;
            }
            count = 0;
            break;
        }
    }
    m_moreText = m_run.more;
}

bool CFormattedText::OpenBrace(size_t count)
{
    const char after = At(m_text, m_cursor + 1);
    size_t wordStart = m_cursor + 2;
    if (after == '\\') {
        // The page is full, so the mark waits for the next one. True only says that the text has
        // not ended; the loop in RunPage stops on full.
        if (OutputWord(count, false))
            return true;
        const controls::CMark mark = controls::ReadMark(m_text, m_cursor + 2);
        // A mark cut short by the end of the text ends the run there.
        if (!mark.letter)
            return false;
        OpenGroup(mark);
        wordStart = mark.next;
    } else if (controls::ClassOf(after) == EMarkByte::kEnd
        || controls::ClassOf(after) == EMarkByte::kLineEnd) {
        // A brace before a line end or the end of the text is the word's last character.
        OutputWord(count + 1, false);
        wordStart = m_cursor + 1;
    } else {
        // Without a backslash the brace is plain text. It and the character after it are both
        // consumed, so the second brace of "{{" opens nothing.
        OutputWord(count + 2, false);
    }
    m_cursor = m_wordStart = wordStart;
    return true;
}

void CFormattedText::OpenGroup(const controls::CMark& mark)
{
    // Groups nested deeper than the levels kept still pair with their braces, but change
    // nothing at either end.
    if (++m_groupDepth > kMaxDepth)
        return;
    char kind = mark.letter;
    switch (mark.letter) {
    case 'b':
    case 'i':
    case 'u':
        SetStyleBit(controls::StyleBitOf(mark.letter));
        break;
    case 'c':
        m_savedColour = m_colour;
        m_colour = mark.colour;
        break;
    case 'p':
        m_savedSize = m_pointSize;
        SetPointSize(mark.number);
        break;
    case 'f':
        m_savedFace = m_faceName;
        SetFaceName(mark.face);
        break;
    default:
        // A group of no known kind: its end must not undo what an earlier group at this level
        // did.
        kind = 0;
        break;
    }
    m_groupKinds[m_groupDepth - 1] = kind;
}

void CFormattedText::CloseGroup()
{
    // A closing brace without an open group is swallowed: it is not drawn and changes nothing.
    if (m_groupDepth <= 0)
        return;
    const char kind = m_groupDepth <= kMaxDepth ? m_groupKinds[m_groupDepth - 1] : 0;
    --m_groupDepth;
    switch (kind) {
    case 'b':
    case 'i':
    case 'u':
        ToggleStyleBit(controls::StyleBitOf(kind));
        break;
    case 'c':
        m_colour = m_savedColour;
        break;
    case 'p':
        SetPointSize(m_savedSize);
        break;
    case 'f':
        SetFaceName(m_savedFace);
        break;
    default:
        break;
    }
}

bool CFormattedText::OutputWord(size_t count, bool lineEnd)
{
    int width = 0;
    if (count > 0) {
        // On paper the context's own colour holds. On screen it is set per word, since a mark may
        // have changed it in between.
        if (!m_printing) {
            m_pDC->SetBkMode(TRANSPARENT);
            m_pDC->SetTextColor(m_colour);
        }
        // Selected only for this word: BuildFont deletes m_font, and GDI does not delete a font
        // that a context still holds.
        CFont* previous = m_pDC->SelectObject(&m_font);
        const char* word = m_text.c_str() + m_wordStart;
        const int n = static_cast<int>(std::min(count, m_text.size() - m_wordStart));
        const CSize size = m_pDC->GetTextExtent(word, n);
        width = size.cx;
        m_run.lastWordHeight = size.cy;
        if (m_run.lineHeight == 0)
            m_run.lineHeight = size.cy;
        const int lineHeight = m_run.lineHeight;
        // With the right edge at 300 and the pen at 250, a word 50 wide stays and one of 51 goes
        // to the next line.
        if (m_run.penX + width > m_area.right) {
            m_run.penY += m_run.lineHeight;
            m_run.lineHeight = 0;
            m_run.penX = m_area.left;
        }
        if (m_run.penY + lineHeight < m_area.bottom) {
            m_pDC->TextOut(m_run.penX, m_run.penY, word, n);
        } else {
            m_run.full = true;
            // m_wordStart still points at the word that found no room, so the next page begins
            // with it.
            RecordNextPage();
            m_run.penX = m_run.penY = 0;
            m_run.lineHeight = 0;
            width = 0;
        }
        m_pDC->SelectObject(previous);
    }
    // The tallest word sets the line's height. A blank line takes that of the last word measured,
    // or none when it comes before the first word of the page.
    m_run.lineHeight = m_run.full ? 0 : std::max(m_run.lineHeight, m_run.lastWordHeight);
    if (lineEnd) {
        m_run.penX = m_area.left;
        if (m_run.lineHeight == 0)
            m_run.lineHeight = m_run.lastWordHeight;
        m_run.penY = m_run.full ? 0 : m_run.penY + m_run.lineHeight;
        m_run.lineHeight = 0;
    } else {
        m_run.penX += width;
    }
    return m_run.full;
}

void CFormattedText::RecordNextPage()
{
    // A page on which not even its first word fits would start the next page where it began
    // itself, and paging would never get further: the text ends with it instead.
    if (m_wordStart <= m_run.pageStart)
        return;
    m_run.more = true;
    const size_t next = static_cast<size_t>(m_currentPage) + 1;
    if (m_pageStarts.size() <= next)
        m_pageStarts.resize(next + 1);
    CPageRecord& record = m_pageStarts[next];
    // Left by an earlier layout of this page; a repaint keeps the break it found then.
    if (record.valid)
        return;
    // OutputWord runs before the mark that ends a word is applied, so this is the state the word
    // would have been drawn in.
    record.valid = true;
    record.textOffset = m_wordStart;
    record.groupKinds = m_groupKinds;
    record.groupDepth = m_groupDepth;
    record.pointSize = m_pointSize;
    record.style = m_style;
    record.faceName = m_faceName;
    record.colour = m_colour;
}

void CFormattedText::SetStyleBit(WORD bit)
{
    if (m_style == bit)
        return;
    m_style |= bit;
    BuildFont();
}

void CFormattedText::ToggleStyleBit(WORD bit)
{
    m_style ^= bit;
    BuildFont();
}

void CFormattedText::SetPointSize(int pointSize)
{
    if (pointSize == m_pointSize)
        return;
    m_pointSize = pointSize;
    BuildFont();
}

void CFormattedText::SetFaceName(const std::string& faceName)
{
    if (faceName == m_faceName)
        return;
    m_faceName = faceName;
    BuildFont();
}

int CFormattedText::LogPixelsY()
{
    // While a run has a context its resolution counts, which for a printer may be far from the
    // screen's.
    if (m_pDC)
        return m_pDC->GetDeviceCaps(LOGPIXELSY);
    // Without a context of its own the view is measured as the screen is.
    const HWND window = m_hWnd;
    const HDC dc = ::GetDC(window);
    const int dpi = dc ? ::GetDeviceCaps(dc, LOGPIXELSY) : 0;
    if (dc)
        ::ReleaseDC(window, dc);
    return dpi;
}

void CFormattedText::BuildFont()
{
    m_logFont = LOGFONT {};
    // A negative height measures the characters without their internal leading. 12 points at 96
    // dpi give -16.
    m_logFont.lfHeight = ::MulDiv(m_pointSize, -LogPixelsY(), 72);
    m_logFont.lfWeight = (m_style & controls::kStyleBold) ? FW_BOLD : FW_NORMAL;
    m_logFont.lfItalic = (m_style & controls::kStyleItalic) ? 1 : 0;
    m_logFont.lfUnderline = (m_style & controls::kStyleUnderline) ? 1 : 0;
    std::strncpy(m_logFont.lfFaceName, m_faceName.c_str(), LF_FACESIZE - 1);
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&m_logFont);
}

int CFormattedText::PrintFormattedText(CDC* pDC, LPCSTR text, LPCRECT rect)
{
    if (!pDC || !pDC->m_hDC || !text || !rect)
        return 0;
    CFormattedText printed;
    printed.SetText(text);
    // Set by hand, as there is no window to page through; RecordNextPage counts from it.
    printed.m_currentPage = 0;
    if (printed.m_text.empty())
        return 0;
    const int saved = pDC->SaveDC();
    // Must precede SetBaseFont, whose BuildFont would otherwise measure the screen.
    printed.m_pDC = pDC;
    printed.m_printing = true;
    // The context's current font: the one a stock font replaces.
    const HGDIOBJ current = ::SelectObject(pDC->m_hDC, ::GetStockObject(SYSTEM_FONT));
    ::SelectObject(pDC->m_hDC, current);
    LOGFONT font {};
    // Turns the pixel height back into points: -50 at 300 dpi gives 50 * 72 / 300 = 12.
    if (::GetObject(current, sizeof font, &font) == sizeof font)
        printed.SetBaseFont(
            font.lfFaceName, -::MulDiv(font.lfHeight, 72, pDC->GetDeviceCaps(LOGPIXELSY)), 0);
    printed.m_area = *rect;
    printed.ApplyRecord(printed.m_pageStarts.front());
    printed.m_cursor = printed.m_wordStart = 0;
    printed.RunPage();
    printed.m_pDC = nullptr;
    pDC->RestoreDC(saved);
    return 0;
}

CString CFormattedText::StripMarkup(LPCSTR text)
{
    const std::string plain = controls::StripMarkup(text ? text : "");
    return CString(plain.c_str(), static_cast<int>(plain.size()));
}
