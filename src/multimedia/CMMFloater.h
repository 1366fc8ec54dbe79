#pragma once

// The base of the multimedia floaters: a floater holding its own copy of the place database,
// positioned on the view of its kind, and the articles of that view (rows that do not continue
// another). It steps between articles (with wrap-around), drops down an article list, runs a
// slide show, pages its text view and keeps four labels; each kind shows, prints and titles
// an article its own way.

#include "controls/CDib.h"
#include "controls/CODListBox.h"
#include "controls/CPictureLabel.h"
#include "controls/CPictureMenu.h"
#include "controls/CTextView.h"
#include "database/CAtlasDataBase.h"
#include "floaters/CFloater.h"
#include "framework/CBrush.h"
#include "framework/CFont.h"
#include "framework/CRect.h"

#include <vector>

class CCodeList;
class CDC;

class CMMFloater : public CFloater {
    DECLARE_DYNAMIC(CMMFloater)

public:
    // Commands of the buttons and the id of the article list.
    static constexpr UINT kPrevArticle = 2000;
    static constexpr UINT kNextArticle = 2001;
    static constexpr UINT kListToggle = 2004;
    static constexpr UINT kSlideToggle = 2005;
    static constexpr UINT kArticleListId = 2006;
    static constexpr UINT kPrevPage = 2201;
    static constexpr UINT kNextPage = 2202;
    // The slide show's timer and period.
    static constexpr UINT_PTR kSlideTimerId = 1;
    static constexpr UINT kSlidePeriod = 5000;
    // The printed picture's shadow width in device units.
    static constexpr int kPrintShadow = 8;
    // How the map view creates every multimedia floater, and the command its close posts.
    static constexpr DWORD kCreateStyle = 0x44000007;
    static constexpr UINT kCloseCommand = 1012;

    CMMFloater();
    ~CMMFloater() override;

    // Shows the current article: the base selects it in the list and sets the number and
    // count labels; each kind calls the base first, then fills in its own content.
    virtual void ShowArticle();
    // Prints the current article inside a document the caller has started and ends.
    virtual void Print(CDC* printer);
    // The title under which a row is listed.
    virtual CString GetArticleTitle(int row);

    // Takes a copy of the database (on its current view) and collects that view's articles.
    void SetDatabase(const CAtlasDataBase& database);
    // The country list (not owned) names an article's area; may be null.
    void SetCountryList(const CCodeList* list) { m_countryList = list; }
    // Makes the article that holds `row` current (the first when none does) and shows it.
    void ShowRecord(int row);
    CAtlasDataBase& GetDatabase() { return m_database; }
    // The current article's row; only meaningful while there are articles.
    int GetCurrentRow() const;
    CString GetAreaName();

    int GetCurrent() const { return m_current; }
    int GetArticleCount() const { return m_articleCount; }
    const std::vector<int>& GetArticles() const { return m_articles; }
    UINT_PTR GetSlideTimer() const { return m_slideTimer; }

    CTextView& TextView() { return m_textView; }
    CODListBox& ArticleList() { return m_articleList; }
    CPictureMenu& ArticleButtons() { return m_articleButtons; }
    CPictureMenu& PageUpButton() { return m_pageUpButton; }
    CPictureMenu& PageDownButton() { return m_pageDownButton; }
    CPictureMenu& ListButton() { return m_listButton; }
    CPictureMenu& SlideButton() { return m_slideButton; }
    CPictureLabel& AreaLabel() { return m_areaLabel; }
    CPictureLabel& TitleLabel() { return m_titleLabel; }
    CPictureLabel& NumberLabel() { return m_numberLabel; }
    CPictureLabel& CountLabel() { return m_countLabel; }

    // The part of `text` before its first comma (when that comma is not the first character),
    // blanks trimmed at both ends.
    static CString ShortTitle(LPCSTR text);
    // The printable part of a printer page in device units; empty without a printer.
    static CRect GetPrintableRect(CDC* printer);
    // The largest rectangle of the picture's proportions that fits in area, centred in it.
    static CRect FitRect(const CRect& area, const CRect& picture);

protected:
    BOOL CreateTextView(int x, int y, int w, int h);
    BOOL CreateArticleList(int x, int y, int w, int h);
    BOOL CreateAreaLabel(int x, int y, int w, int h, BOOL transparent);
    BOOL CreateTitleLabel(int x, int y, int w, int h, BOOL transparent);
    BOOL CreateNumberLabel(int x, int y, int w, int h, BOOL transparent);
    BOOL CreateCountLabel(int x, int y, int w, int h, BOOL transparent);
    BOOL CreateArticleButtons(int x, int y, LPCSTR picture = nullptr);
    BOOL CreatePageUpButton(int x, int y, LPCSTR picture = nullptr);
    BOOL CreatePageDownButton(int x, int y, LPCSTR picture = nullptr);
    BOOL CreateListButton(int x, int y);
    BOOL CreateSlideButton(int x, int y);
    // A strip of picture buttons at (x, y) with its items; its picture is `picture` or, when
    // none is given, `fallback` from the graphics folder.
    BOOL CreateStrip(CPictureMenu& strip, DWORD style, int x, int y,
        const CPictureMenu::ItemDef* items, int count, LPCSTR picture, LPCSTR fallback);

    BOOL SetText(LPCSTR text);
    void SetAreaText(LPCSTR text);
    void SetTitle(LPCSTR text);
    void SetArticleNumber(long n);
    void SetArticleCount(long n);
    // Moves the map to the place of a row (fields 5, 6 and 1).
    void ShowRowOnMap(int row);
    // The text both kinds print: caption, name, text and the notice line.
    CString PrintableText(int row);
    // Starts the printed page of the current article: its row, and the page's printable part
    // in device units; -1, with no page started, without a printer, an article or a page.
    int StartArticlePage(CDC* printer, CRect& page);
    // A page shared by a picture and its text: the upper and lower halves of a portrait page,
    // the left and right halves of a landscape one, each shrunk by a sixteenth of its own
    // size on every side.
    static void SplitPage(const CRect& page, CRect& picture, CRect& text);
    // The same with `body` (its line breaks included) in place of the row's text.
    CString PrintableText(int row, const CString& body);
    // A printed picture fitted into `area`, framed in black with a dark grey shadow at its
    // right and bottom; nothing when the picture or the area is empty.
    static void PrintFramedPicture(CDC* printer, const CDib& picture, const CRect& area);
    // The same for the FIF picture at `path`, decoded at print size; nothing when it cannot be
    // decoded.
    static void PrintFifPicture(CDC* printer, const CString& path, const CRect& area);
    // `r` less a sixteenth of its width at the left and right and of its height at the top and
    // bottom, rounded towards zero: the margin printed pictures and texts keep.
    static CRect InsetBySixteenth(const CRect& r);

    void UpdateArticleButtons();
    void UpdateListButton();
    void UpdateSlideButton();
    void UpdatePageButtons();

    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT request);
    void OnDrawItem(int id, LPDRAWITEMSTRUCT request);
    void OnTimer(UINT_PTR id);
    int OnVKeyToItem(UINT key, CWnd* list, UINT index);
    void OnPrevArticle();
    void OnNextArticle();
    void OnPrevPage();
    void OnNextPage();
    void OnListToggle();
    void OnSlideToggle();
    void OnListDoubleClick();
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateLabel(
        CPictureLabel& label, DWORD style, int x, int y, int w, int h, BOOL transparent);
    void DrawListItem(CDC& dc, const DRAWITEMSTRUCT& request);
    void ShowNextSlide();

    const CCodeList* m_countryList = nullptr;
    CAtlasDataBase m_database;
    int m_current = 0;
    int m_articleCount = 0;
    CTextView m_textView;
    CODListBox m_articleList;
    CPictureMenu m_articleButtons;
    CPictureMenu m_pageUpButton;
    CPictureMenu m_pageDownButton;
    CPictureMenu m_listButton;
    CPictureMenu m_slideButton;
    CBrush m_labelBrush;
    CBrush m_itemBrush;
    CBrush m_selectedItemBrush;
    CBrush m_focusBrush;
    CFont m_font;
    CDib m_scrollPicture;
    CDib m_bulletPicture;
    CPictureLabel m_areaLabel;
    CPictureLabel m_titleLabel;
    CPictureLabel m_numberLabel;
    CPictureLabel m_countLabel;
    UINT_PTR m_slideTimer = 0;
    std::vector<int> m_articles;
};
