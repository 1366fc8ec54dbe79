#pragma once

// A paged view of a text with formatting marks: the text is word-wrapped into the window one
// page at a time, and every paint lays the page out afresh from the record of where it begins
// (position and formatting state), so nothing but those records is kept between paints. The
// window is transparent and paints no background: the parent's picture shows through.
//
// Marks: "{\b", "{\i", "{\u" bold, italic, underline; "{\cR G B " colour; "{\pN " point size;
// "{\fFace\ " face; each opens a group that "}" closes. Pages are found one after another:
// page n + 1 can be shown once page n has been laid out and found full.

#include "framework/CFont.h"
#include "framework/CWnd.h"

#include <array>
#include <string>
#include <vector>

namespace controls {
struct CMark;
}

class CFormattedText : public CWnd {
public:
    CFormattedText();
    ~CFormattedText() override;

    // A text equal to the current one keeps the pages found so far.
    void SetText(LPCSTR text);
    LPCSTR GetText() const { return m_text.c_str(); }
    void SetBaseFont(LPCSTR faceName, int pointSize, WORD style);
    void SetBaseColour(COLORREF colour);
    // Shows a page that has been reached; answers whether text remains after the page shown.
    BOOL GoToPage(int page);
    void LayoutPage();
    int GetCurrentPage() const { return m_currentPage; }
    // Where page `page` begins in the text; -1 for a page not yet reached.
    int GetPageStart(int page) const;

    // Prints the first page of a formatted text into `rect` of a printer context, in the
    // context's own font and colour; what does not fit is left out. Answers 0.
    static int PrintFormattedText(CDC* pDC, LPCSTR text, LPCRECT rect);
    static CString StripMarkup(LPCSTR text);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    static constexpr int kMaxDepth = 6;
    using CGroupKinds = std::array<char, kMaxDepth>;

    // The state a page starts in.
    struct CPageRecord {
        bool valid = false;
        size_t textOffset = 0;
        CGroupKinds groupKinds {};
        int groupDepth = 0;
        int pointSize = 0;
        WORD style = 0;
        std::string faceName;
        COLORREF colour = 0;
    };
    // Where the pen stands during one layout run.
    struct CRun {
        int penX = 0, penY = 0;
        int lineHeight = 0;
        int lastWordHeight = 0;
        size_t pageStart = 0;
        bool full = false;
        bool more = false;
    };

    void ResetPages();
    void RunPage();
    // An opening brace at the cursor: a group's mark, or text. False when the text ends in it.
    bool OpenBrace(size_t count);
    void OpenGroup(const controls::CMark& mark);
    void CloseGroup();
    bool OutputWord(size_t count, bool lineEnd);
    void RecordNextPage();
    void ApplyRecord(const CPageRecord& record);
    void SetStyleBit(WORD bit);
    void ToggleStyleBit(WORD bit);
    void SetPointSize(int pointSize);
    void SetFaceName(const std::string& faceName);
    void BuildFont();
    int LogPixelsY();

    std::string m_text;
    size_t m_wordStart = 0;
    size_t m_cursor = 0;
    CFont m_font;
    LOGFONT m_logFont {};
    int m_pointSize = 0;
    WORD m_style = 0;
    std::string m_faceName;
    COLORREF m_colour = 0;
    int m_savedSize = 0;
    std::string m_savedFace;
    COLORREF m_savedColour = 0;
    CGroupKinds m_groupKinds {};
    int m_groupDepth = 0;
    CDC* m_pDC = nullptr; // borrowed for a layout run
    bool m_printing = false;
    int m_createWidth = 0, m_createHeight = 0;
    int m_createX = 0, m_createY = 0;
    CRect m_area;
    int m_currentPage = -1;
    BOOL m_moreText = FALSE;
    // Record 0 is the start of the text; record n + 1 is filled while page n is laid out.
    std::vector<CPageRecord> m_pageStarts;
    CRun m_run;
};
