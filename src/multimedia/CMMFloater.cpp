/*
 * Provides the common base of the multimedia floaters: it steps through the articles of a
 * database, offers helpers that create the standard controls, and composes and frames printed
 * pages. SetDatabase reduces the rows to a list of article rows, and m_current is a position in
 * that list, not a row number. ShowRecord, the arrow buttons, the list and the slide timer change
 * the position and then call the virtual ShowArticle, where a derived floater fills its controls
 * from GetCurrentRow. A derived floater calls the base OnCreate before the Create helpers and
 * makes just the controls it wants, so the setters check that a control's window exists.
 */
#include "multimedia/CMMFloater.h"

#include "app/AppAccess.h"
#include "app/IniFile.h"
#include "controls/ScrollPieces.h"
#include "framework/CClientDC.h"
#include "framework/CDC.h"
#include "framework/CWaitCursor.h"
#include "gazetteer/CCodeList.h"
#include "multimedia/CFif32.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CMMFloater, CFloater)

BEGIN_MESSAGE_MAP(CMMFloater, CFloater)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_CTLCOLOR()
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
ON_WM_TIMER()
ON_WM_VKEYTOITEM()
ON_COMMAND(CMMFloater::kPrevArticle, OnPrevArticle)
ON_COMMAND(CMMFloater::kNextArticle, OnNextArticle)
ON_COMMAND(CMMFloater::kPrevPage, OnPrevPage)
ON_COMMAND(CMMFloater::kNextPage, OnNextPage)
ON_COMMAND(CMMFloater::kListToggle, OnListToggle)
ON_COMMAND(CMMFloater::kSlideToggle, OnSlideToggle)
ON_CONTROL(CODListBox::kDoubleClicked, CMMFloater::kArticleListId, OnListDoubleClick)
END_MESSAGE_MAP()

namespace {

// PALETTERGB colours are matched against the palette selected into the device context, which is
// why the drawing code below selects and realizes the application's palette first.
constexpr COLORREF kDark = PALETTERGB(35, 44, 82);
constexpr COLORREF kSelected = PALETTERGB(90, 107, 115);
constexpr COLORREF kText = PALETTERGB(247, 247, 247);
constexpr COLORREF kItemText = PALETTERGB(255, 255, 255);
constexpr COLORREF kSelectedItemText = PALETTERGB(255, 255, 0);
// The side of one bullet in pixels. The bullet picture holds two of them, one above the other: the
// plain one at 0 and the selected one at 16.
constexpr int kBullet = 16;
// Printed pictures are decoded at this size and depth.
constexpr int kPrintWidth = 640;
constexpr int kPrintHeight = 480;
constexpr int kPrintBits = 8;
// A row lower than the 16-pixel bullet would cut it off, however small the font.
constexpr int kMinItemHeight = 16;
// Field numbers of a record.
constexpr int kKeyField = 0;
constexpr int kLevelField = 1;
constexpr int kNameField = 2;
constexpr int kLongitudeField = 5;
constexpr int kLatitudeField = 6;
constexpr int kCaptionField = 9;
constexpr int kTextField = 10;
// A row with text in this field continues another record and is left out of the article list.
constexpr int kContinuesField = 20;
constexpr UINT kNoticeString = 12013;

constexpr DWORD kLabelStyle = 0x54000000;
constexpr DWORD kCentred = 0x0001;
constexpr DWORD kRightAligned = 0x0002;
constexpr DWORD kTextViewStyle = 0x54000000;
constexpr DWORD kListStyle = 0x44A02411;
constexpr DWORD kArticleStripStyle = 0x540000A6;
constexpr DWORD kButtonStripStyle = 0x540000B6;
constexpr DWORD kSlideStripStyle = 0x540000BE;
constexpr UINT kLabelId = 0xFFFF;
constexpr int kEnterKey = 13;
constexpr int kEscKey = 27;

CString GraphicFile(LPCSTR name)
{
    return app::GetGraphicPath() + name;
}

} // namespace

CMMFloater::CMMFloater() = default;

// A derived floater's own members are already gone when this runs, so CMMFloatVideo destroys its
// window in its own destructor, before this one.
CMMFloater::~CMMFloater()
{
    // The children's last messages reach this floater while it is still whole.
    if (m_hWnd)
        DestroyWindow();
}

int CMMFloater::OnCreate(LPCREATESTRUCT cs)
{
    if (CFloater::OnCreate(cs) == -1)
        return -1;
    m_scrollPicture.Load(GraphicFile("buttons\\vsblue.bmp"));
    m_bulletPicture.Load(GraphicFile("buttons\\bullet.bmp"));
    m_labelBrush.CreateSolidBrush(kDark);
    m_itemBrush.CreateSolidBrush(kDark);
    m_selectedItemBrush.CreateSolidBrush(kSelected);
    m_focusBrush.CreateSolidBrush(kDark);
    // Attach wraps the application's font without copying it, so m_font must let go of it before
    // it is destroyed, or its destructor would delete a font still in use elsewhere.
    if (HFONT font = app::GetScreenFont())
        m_font.Attach(font);
    return 0;
}

void CMMFloater::OnDestroy()
{
    CFloater::OnDestroy();
    m_labelBrush.DeleteObject();
    m_itemBrush.DeleteObject();
    m_selectedItemBrush.DeleteObject();
    m_focusBrush.DeleteObject();
    // The font belongs to the application.
    m_font.Detach();
    m_scrollPicture.Release();
    m_bulletPicture.Release();
    // The window still exists while WM_DESTROY is handled, so the timer can still be stopped
    // through it.
    if (m_slideTimer) {
        KillTimer(m_slideTimer);
        m_slideTimer = 0;
    }
}

// Derived floaters call this first and then fill in their own controls. The number shown counts
// from 1, so position 0 of 5 reads 1 and 5; without articles both read 0.
void CMMFloater::ShowArticle()
{
    if (m_articleList.m_hWnd && m_articleList.IsWindowVisible())
        m_articleList.SetCurSel(m_current);
    SetArticleNumber(m_articleCount > 0 ? m_current + 1 : 0);
    SetArticleCount(m_articleCount);
}

void CMMFloater::Print(CDC*)
{
}

// The fallback for floaters that give their articles no titles: row 7 is listed as "item 7".
CString CMMFloater::GetArticleTitle(int row)
{
    CString title;
    title.Format("item %ld", long(row));
    return title;
}

// With four rows of which row 2 is a continuation, m_articles becomes 0, 1, 3 and the count 3.
// Nothing on screen changes until ShowRecord is called, and the list box takes the new count when
// it is next opened.
void CMMFloater::SetDatabase(const CAtlasDataBase& database)
{
    m_database = database;
    // A negative count is treated as an empty database.
    const int rows = std::max(m_database.GetCount(), 0);
    m_articles.clear();
    for (int r = 0; r < rows; ++r) {
        if (m_database.GetField(r, kContinuesField, 0).IsEmpty())
            m_articles.push_back(r);
    }
    m_articleCount = int(m_articles.size());
    m_current = 0;
}

// Takes a database row and turns it into a position in m_articles. With articles 0, 1, 3, row 3
// gives position 2; a continuation row 2 with the caption of row 1 gives position 1. A row that
// leads to no article shows the first one.
void CMMFloater::ShowRecord(int row)
{
    auto indexOf = [this](int r) -> int {
        const auto at = std::find(m_articles.begin(), m_articles.end(), r);
        return at == m_articles.end() ? -1 : int(at - m_articles.begin());
    };
    int found = indexOf(row);
    if (found < 0 && row >= 0 && row < m_database.GetCount()) {
        // A continuation row is reached through the article of the same caption.
        const CString caption = m_database.GetField(row, kCaptionField, 0);
        const int rows = m_database.GetCount();
        for (int r = 0; r < rows; ++r) {
            // The search ends at the first other row with this caption, whether or not that row is
            // itself an article.
            if (r != row && m_database.GetField(r, kCaptionField, 0) == caption) {
                found = indexOf(r);
                break;
            }
        }
    }
    m_current = std::max(found, 0);
    // The wait cursor lasts until the function returns, so it covers the loading done by
    // ShowArticle.
    CWaitCursor wait;
    UpdateListButton();
    UpdateSlideButton();
    UpdateArticleButtons();
    ShowArticle();
}

// Returns -1 when there is no article; callers test for that before they read a field.
int CMMFloater::GetCurrentRow() const
{
    return m_current >= 0 && m_current < m_articleCount ? m_articles[size_t(m_current)] : -1;
}

// Looks up the area by the last item of the key field: of three items, item 2 is taken. A key
// "ABCD" is looked up as "AB". With no article, no key, a key of another length or no country
// list, the name stays "Somewhere".
CString CMMFloater::GetAreaName()
{
    CString name = "Somewhere";
    if (m_current < 0 || m_current >= m_articleCount)
        return name;
    const int row = m_articles[size_t(m_current)];
    const short n = m_database.GetFieldSize(row, kKeyField);
    if (n <= 0)
        return name;
    const CString key = m_database.GetField(row, kKeyField, short(n - 1));
    if (key.GetLength() == 4 && m_countryList)
        name = m_countryList->Lookup(key.Left(2));
    return name;
}

// Cuts at the first comma and trims the rest, so "Bern, Switzerland" becomes "Bern". A text that
// begins with a comma is kept whole rather than cut to nothing, and a null text gives an empty
// title.
CString CMMFloater::ShortTitle(LPCSTR text)
{
    CString title = text ? text : "";
    const int comma = title.Find(',');
    if (!title.IsEmpty() && comma > 0)
        title = title.Left(comma);
    title.TrimLeft();
    title.TrimRight();
    return title;
}

// Takes the physical sheet less its unprintable offset on both sides: a width of 4960 with an
// offset of 100 runs from 100 to 4860. Without a device context the rectangle is empty.
CRect CMMFloater::GetPrintableRect(CDC* printer)
{
    if (!printer || !printer->m_hDC)
        return CRect(0, 0, 0, 0);
    const int x = printer->GetDeviceCaps(PHYSICALOFFSETX);
    const int y = printer->GetDeviceCaps(PHYSICALOFFSETY);
    return CRect(x, y, printer->GetDeviceCaps(PHYSICALWIDTH) - x,
        printer->GetDeviceCaps(PHYSICALHEIGHT) - y);
}

// Gives the largest rectangle of the picture's proportions that fits the area, centred in it;
// small pictures are enlarged. A 640 by 480 picture in a 400 by 400 area becomes 400 by 300 with
// 50 free above and below. If either rectangle is empty the picture's own comes back unchanged,
// which also avoids dividing by zero.
CRect CMMFloater::FitRect(const CRect& area, const CRect& picture)
{
    if (area.IsRectEmpty() || picture.IsRectEmpty())
        return picture;
    const int aw = area.Width();
    const int ah = area.Height();
    const int pw = picture.Width();
    const int ph = picture.Height();
    int w = aw;
    int h = ah;
    // The ratios are compared as doubles, since whole-number division would make 640 by 480 look
    // square.
    if (double(aw) / ah <= double(pw) / ph)
        h = ::MulDiv(ph, aw, pw);
    else
        w = ::MulDiv(pw, ah, ph);
    const int left = area.left + (aw - w) / 2;
    const int top = area.top + (ah - h) / 2;
    return CRect(left, top, left + w, top + h);
}

BOOL CMMFloater::CreateTextView(int x, int y, int w, int h)
{
    // A second call is refused, so an existing view is kept as it is.
    if (m_textView.m_hWnd)
        return FALSE;
    if (!m_textView.Create(kTextViewStyle, CRect(x, y, x + w, y + h), this, 0))
        return FALSE;
    m_textView.SetPalette(CPalette::FromHandle(app::GetAppPalette()));
    m_textView.SetTextColour(kText);
    m_textView.SetBackColour(kDark);
    if (m_font.m_hObject)
        m_textView.SetFont(&m_font, TRUE);
    return TRUE;
}

BOOL CMMFloater::CreateArticleList(int x, int y, int w, int h)
{
    // The id ties the list to the double-click entry in the message map and to the measuring and
    // drawing code, which test for it.
    if (!m_articleList.Create(kListStyle, CRect(x, y, x + w, y + h), this, kArticleListId))
        return FALSE;
    m_articleList.SetCount(m_articleCount);
    m_articleList.EnableExtender(TRUE);
    // The bar was drawn before this floater could answer for its pieces.
    m_articleList.VerticalBar().Draw();
    return TRUE;
}

BOOL CMMFloater::CreateLabel(
    CPictureLabel& label, DWORD style, int x, int y, int w, int h, BOOL transparent)
{
    // Set before the window is created, so the label starts out transparent.
    if (transparent)
        label.SetTransparent(TRUE);
    if (!label.Create("", style, CRect(x, y, x + w, y + h), this, kLabelId))
        return FALSE;
    label.SetPalette(app::GetAppPalette());
    label.SetColours(kText, kDark);
    if (m_font.m_hObject)
        label.SetFont(HFONT(m_font.m_hObject), TRUE);
    return TRUE;
}

BOOL CMMFloater::CreateAreaLabel(int x, int y, int w, int h, BOOL transparent)
{
    return CreateLabel(m_areaLabel, kLabelStyle, x, y, w, h, transparent);
}

BOOL CMMFloater::CreateTitleLabel(int x, int y, int w, int h, BOOL transparent)
{
    return CreateLabel(m_titleLabel, kLabelStyle | kCentred, x, y, w, h, transparent);
}

BOOL CMMFloater::CreateNumberLabel(int x, int y, int w, int h, BOOL transparent)
{
    return CreateLabel(m_numberLabel, kLabelStyle | kRightAligned, x, y, w, h, transparent);
}

BOOL CMMFloater::CreateCountLabel(int x, int y, int w, int h, BOOL transparent)
{
    return CreateLabel(m_countLabel, kLabelStyle, x, y, w, h, transparent);
}

// A given picture is used as a complete path, while the fallback is a name inside the graphics
// folder; a null or empty picture selects the fallback. The callers' item tables are static, so
// they stay valid after the call even if the strip keeps pointing to them.
BOOL CMMFloater::CreateStrip(CPictureMenu& strip, DWORD style, int x, int y,
    const CPictureMenu::ItemDef* items, int count, LPCSTR picture, LPCSTR fallback)
{
    if (!strip.Create(style, CRect(x, y, x, y), this, 0))
        return FALSE;
    strip.SetBitmap(picture && *picture ? CString(picture) : GraphicFile(fallback));
    strip.SetItems(items, count);
    return TRUE;
}

BOOL CMMFloater::CreateArticleButtons(int x, int y, LPCSTR picture)
{
    static constexpr CPictureMenu::ItemDef kItems[] = {
        { kPrevArticle, { 0, 0, 21, 18 } },
        { kNextArticle, { 21, 0, 42, 18 } },
    };
    return CreateStrip(
        m_articleButtons, kArticleStripStyle, x, y, kItems, 2, picture, "buttons\\movelr.bmp");
}

BOOL CMMFloater::CreatePageUpButton(int x, int y, LPCSTR picture)
{
    static constexpr CPictureMenu::ItemDef kItems[] = { { kPrevPage, { 0, 0, 34, 16 } } };
    return CreateStrip(
        m_pageUpButton, kButtonStripStyle, x, y, kItems, 1, picture, "buttons\\pgup.bmp");
}

BOOL CMMFloater::CreatePageDownButton(int x, int y, LPCSTR picture)
{
    static constexpr CPictureMenu::ItemDef kItems[] = { { kNextPage, { 0, 0, 34, 16 } } };
    return CreateStrip(
        m_pageDownButton, kButtonStripStyle, x, y, kItems, 1, picture, "buttons\\pgdn.bmp");
}

BOOL CMMFloater::CreateListButton(int x, int y)
{
    static constexpr CPictureMenu::ItemDef kItems[] = { { kListToggle, { 0, 0, 34, 20 } } };
    return CreateStrip(
        m_listButton, kButtonStripStyle, x, y, kItems, 1, nullptr, "buttons\\list.bmp");
}

BOOL CMMFloater::CreateSlideButton(int x, int y)
{
    static constexpr CPictureMenu::ItemDef kItems[] = { { kSlideToggle, { 0, 0, 42, 20 } } };
    return CreateStrip(
        m_slideButton, kSlideStripStyle, x, y, kItems, 1, nullptr, "buttons\\slide.bmp");
}

BOOL CMMFloater::SetText(LPCSTR text)
{
    if (!m_textView.m_hWnd)
        return FALSE;
    m_textView.SetText(text);
    // New text can have another number of pages, so the page buttons are set afresh after it is in
    // the view.
    UpdatePageButtons();
    return TRUE;
}

void CMMFloater::SetAreaText(LPCSTR text)
{
    if (m_areaLabel.m_hWnd)
        m_areaLabel.SetText(text);
}

void CMMFloater::SetTitle(LPCSTR text)
{
    // Titles come from record fields that may carry the text view's markup, which is taken out
    // before the label shows them.
    if (m_titleLabel.m_hWnd)
        m_titleLabel.SetText(CTextView::StripMarkup(text));
}

void CMMFloater::SetArticleNumber(long n)
{
    CString text;
    text.Format("%ld", n);
    if (m_numberLabel.m_hWnd)
        m_numberLabel.SetText(text);
}

void CMMFloater::SetArticleCount(long n)
{
    CString text;
    text.Format("%ld", n);
    if (m_countLabel.m_hWnd)
        m_countLabel.SetText(text);
}

// An empty or unreadable field converts to 0, so a record without coordinates is shown at
// longitude 0 and latitude 0.
void CMMFloater::ShowRowOnMap(int row)
{
    const double longitude = std::atof(m_database.GetField(row, kLongitudeField, 0));
    const double latitude = std::atof(m_database.GetField(row, kLatitudeField, 0));
    const int level = std::atoi(m_database.GetField(row, kLevelField, 0));
    app::ShowPlaceOnMap(longitude, latitude, app::GetPlaceZoomLevel(level));
}

CString CMMFloater::PrintableText(int row)
{
    // The added line break ends the last line of the text, so the break put before the notice
    // leaves a blank line between them. A caller that passes its own body should end it the same
    // way.
    return PrintableText(row, m_database.GetField(row, kTextField, 0) + "\n");
}

// Caption, name, a blank line, the body and then the notice, in that order. If the notice string
// cannot be loaded, the text simply ends with the body.
CString CMMFloater::PrintableText(int row, const CString& body)
{
    CString text = m_database.GetField(row, kCaptionField, 0);
    text += "\n";
    text += m_database.GetField(row, kNameField, 0);
    text += "\n\n";
    text += body;
    CString notice;
    if (notice.LoadString(kNoticeString)) {
        text += "\n";
        text += notice;
    }
    return text;
}

// Prints nothing for a missing printer, an invalid picture or an empty area, so callers need not
// check whether a picture was loaded.
void CMMFloater::PrintFramedPicture(CDC* printer, const CDib& picture, const CRect& area)
{
    CRect pictureRect;
    if (!printer || !picture.IsValid() || !picture.GetRect(&pictureRect) || area.IsRectEmpty()
        || pictureRect.IsRectEmpty())
        return;
    const CRect at = FitRect(area, pictureRect);
    // The frame is drawn after the picture, since it lies on the picture's outer edge and would
    // otherwise be painted over.
    picture.Draw(printer, &at, &pictureRect);
    HDC dc = printer->m_hDC;
    ::FrameRect(dc, &at, HBRUSH(::GetStockObject(BLACK_BRUSH)));
    HBRUSH shadow = HBRUSH(::GetStockObject(DKGRAY_BRUSH));
    // The shadow lies outside the fitted rectangle. The right strip includes the lower right
    // corner and the strip below stops at the picture's right edge, so the two meet without
    // overlapping.
    const RECT right { at.right, at.top + kPrintShadow, at.right + kPrintShadow,
        at.bottom + kPrintShadow };
    const RECT below { at.left + kPrintShadow, at.bottom, at.right, at.bottom + kPrintShadow };
    ::FillRect(dc, &right, shadow);
    ::FillRect(dc, &below, shadow);
}

void CMMFloater::PrintFifPicture(CDC* printer, const CString& path, const CRect& area)
{
    CFif32 decoder;
    // Size and palette are set before Decode, which is what produces the picture from them.
    decoder.SetOutputSize(kPrintWidth, kPrintHeight, kPrintBits);
    decoder.SetPaletteMode(1, 2, app::GetAppPalette());
    PrintFramedPicture(printer, CDib(decoder.Decode(path)), area);
}

// A rectangle of 320 by 160 loses 20 at the left and right and 10 at the top and bottom. A side
// shorter than 16 is not inset, as the division gives 0.
CRect CMMFloater::InsetBySixteenth(const CRect& r)
{
    const int dx = r.Width() / 16;
    const int dy = r.Height() / 16;
    return CRect(r.left + dx, r.top + dy, r.right - dx, r.bottom - dy);
}

// Starts a sheet for the current article and returns its row. On -1 no page has been started, so
// the caller must return without calling EndPage; on any other result it owes exactly one EndPage.
int CMMFloater::StartArticlePage(CDC* printer, CRect& page)
{
    const int row = GetCurrentRow();
    if (!printer || !printer->m_hDC || row < 0)
        return -1;
    page = GetPrintableRect(printer);
    // StartPage reports success with a value above zero.
    return printer->StartPage() > 0 ? row : -1;
}

// A portrait or square page is halved into picture above text, a landscape one into picture left
// of text.
void CMMFloater::SplitPage(const CRect& page, CRect& picture, CRect& text)
{
    picture = page;
    text = page;
    if (page.Height() >= page.Width()) {
        // Division drops the fraction towards zero, so on a page from 0 to 101 the picture ends at
        // 51 and the text starts at 50. The inset of 3 then parts them, at 48 and 53.
        picture.bottom = page.bottom + (page.top - page.bottom) / 2;
        text.top = page.top + page.Height() / 2;
    } else {
        picture.right = page.right + (page.left - page.right) / 2;
        text.left = page.left + page.Width() / 2;
    }
    picture = InsetBySixteenth(picture);
    text = InsetBySixteenth(text);
}

namespace {

// Enabled from two articles on; enabling leaves the checked flag alone.
void EnableFromTwo(CPictureMenu& strip, UINT item, int articleCount)
{
    if (strip.m_hWnd)
        strip.EnableItem(item, articleCount >= 2 ? 0 : CPictureMenu::kDisabled);
}

// A strip that was not created counts as unchecked.
bool IsChecked(const CPictureMenu& strip, UINT item)
{
    return strip.m_hWnd && (strip.GetItemState(item, 0) & CPictureMenu::kChecked);
}

} // namespace

void CMMFloater::UpdateArticleButtons()
{
    EnableFromTwo(m_articleButtons, kPrevArticle, m_articleCount);
    EnableFromTwo(m_articleButtons, kNextArticle, m_articleCount);
}

void CMMFloater::UpdateListButton()
{
    EnableFromTwo(m_listButton, kListToggle, m_articleCount);
}

void CMMFloater::UpdateSlideButton()
{
    EnableFromTwo(m_slideButton, kSlideToggle, m_articleCount);
}

// Has to follow any change of text or page, because the buttons keep their last state until told
// otherwise.
void CMMFloater::UpdatePageButtons()
{
    if (!m_textView.m_hWnd)
        return;
    if (m_pageUpButton.m_hWnd)
        m_pageUpButton.EnableItem(
            kPrevPage, m_textView.HasPrevPage() ? 0 : CPictureMenu::kDisabled);
    if (m_pageDownButton.m_hWnd)
        m_pageDownButton.EnableItem(
            kNextPage, m_textView.HasNextPage() ? 0 : CPictureMenu::kDisabled);
}

// Wraps round: of five articles, position 0 steps back to 4. With one article or none the position
// stays and the same article is shown again.
void CMMFloater::OnPrevArticle()
{
    if (m_articleCount > 1)
        m_current = m_current > 0 ? m_current - 1 : m_articleCount - 1;
    UpdateArticleButtons();
    ShowArticle();
}

void CMMFloater::OnNextArticle()
{
    if (m_articleCount > 1)
        m_current = m_current + 1 < m_articleCount ? m_current + 1 : 0;
    UpdateArticleButtons();
    ShowArticle();
}

void CMMFloater::OnPrevPage()
{
    // The page is tested here as well as through the button's state, so the command does nothing
    // on the first page.
    if (m_textView.m_hWnd && m_textView.HasPrevPage()) {
        m_textView.PrevPage();
        UpdatePageButtons();
    }
}

void CMMFloater::OnNextPage()
{
    if (m_textView.m_hWnd && m_textView.HasNextPage()) {
        m_textView.NextPage();
        UpdatePageButtons();
    }
}

// The check mark on the button is the record of whether the list is open.
void CMMFloater::OnListToggle()
{
    if (!IsChecked(m_listButton, kListToggle)) {
        if (m_listButton.m_hWnd)
            m_listButton.CheckItem(kListToggle, CPictureMenu::kChecked);
        if (m_articleList.m_hWnd) {
            // The count is set before the selection, since the articles may have changed since the
            // list was created and the selected position must exist.
            m_articleList.SetCount(m_articleCount);
            m_articleList.SetCurSel(m_current);
            // Scrolls the current article into view, which matters when the list is longer than
            // its window.
            m_articleList.SetTopIndex(m_current);
            // The list can lie over other controls of the floater and must be above them to be
            // seen.
            m_articleList.BringWindowToTop();
            m_articleList.ShowWindow(SW_SHOW);
            m_articleList.UpdateWindow();
        }
        return;
    }
    // Reaching this point means the button was checked, so its window exists.
    m_listButton.CheckItem(kListToggle, 0);
    if (m_articleList.m_hWnd)
        m_articleList.ShowWindow(SW_HIDE);
}

// Goes through ShowRecord by row number, so the buttons are refreshed as well. Of three articles,
// position 2 is followed by 0. The test for articles also keeps the remainder from dividing by
// zero.
void CMMFloater::ShowNextSlide()
{
    if (m_articleCount > 0)
        ShowRecord(m_articles[size_t((m_current + 1) % m_articleCount)]);
}

void CMMFloater::OnSlideToggle()
{
    if (!IsChecked(m_slideButton, kSlideToggle)) {
        if (m_slideButton.m_hWnd)
            m_slideButton.CheckItem(kSlideToggle, CPictureMenu::kChecked);
        // The next slide appears at once; the timer brings the ones after it.
        ShowNextSlide();
        m_slideTimer = SetTimer(kSlideTimerId, kSlidePeriod, nullptr);
        return;
    }
    m_slideButton.CheckItem(kSlideToggle, 0);
    if (m_slideTimer) {
        KillTimer(m_slideTimer);
        m_slideTimer = 0;
    }
}

void CMMFloater::OnTimer(UINT_PTR id)
{
    if (id == kSlideTimerId)
        ShowNextSlide();
}

// Also serves the Enter key. The selection is read and checked before the list is closed, and with
// nothing selected the list stays open.
void CMMFloater::OnListDoubleClick()
{
    const int s = m_articleList.m_hWnd ? m_articleList.GetCurSel() : -1;
    if (s < 0 || s >= m_articleCount)
        return;
    OnListToggle();
    ShowRecord(m_articles[size_t(s)]);
}

int CMMFloater::OnVKeyToItem(UINT key, CWnd*, UINT)
{
    if (key == kEnterKey)
        OnListDoubleClick();
    else if (key == kEscKey)
        OnListToggle();
    // -2 tells the list box that the key has been dealt with and needs no further action from it.
    return -2;
}

// The brush returned belongs to the floater and must live as long as its controls can be painted;
// OnDestroy deletes it.
HBRUSH CMMFloater::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CFloater::OnCtlColor(pDC, pWnd, nCtlColor);
    if (nCtlColor == CTLCOLOR_LISTBOX) {
        if (HPALETTE palette = app::GetAppPalette()) {
            ::SelectPalette(pDC->m_hDC, palette, TRUE);
            ::RealizePalette(pDC->m_hDC);
        }
        return HBRUSH(m_labelBrush.m_hObject);
    }
    if (nCtlColor == CTLCOLOR_STATIC) {
        pDC->SetTextColor(kText);
        pDC->SetBkColor(kDark);
        // Text is drawn without its own background, so the brush returned below shows between the
        // letters.
        pDC->SetBkMode(TRANSPARENT);
        return HBRUSH(m_labelBrush.m_hObject);
    }
    return brush;
}

void CMMFloater::OnMeasureItem(int id, LPMEASUREITEMSTRUCT request)
{
    if (id != int(kArticleListId) || !request) {
        CFloater::OnMeasureItem(id, request);
        return;
    }
    CClientDC dc(this);
    // The measurements depend on the selected font, so the list's font goes in first and the old
    // one is put back before the device context is released.
    HGDIOBJ old = m_font.m_hObject ? ::SelectObject(dc.m_hDC, m_font.m_hObject) : nullptr;
    TEXTMETRIC metrics {};
    dc.GetTextMetrics(&metrics);
    request->itemHeight
        = UINT(std::max<int>(metrics.tmHeight + metrics.tmExternalLeading, kMinItemHeight));
    const int item = int(request->itemID);
    request->itemWidth = 0;
    if (item >= 0 && item < m_articleCount) {
        const CString title = CTextView::StripMarkup(GetArticleTitle(m_articles[size_t(item)]));
        // The bullet takes 16 of the 20 extra pixels and leaves 4 after the title. The title is
        // stripped of markup as in DrawListItem, so the width measured is that of the text drawn.
        request->itemWidth = UINT(dc.GetTextExtent(title).cx + 20);
    }
    if (old)
        ::SelectObject(dc.m_hDC, old);
}

// Serves three kinds of request: the pieces of a scroll bar, the focus frame of a list with no
// items, and ordinary rows.
void CMMFloater::OnDrawItem(int id, LPDRAWITEMSTRUCT request)
{
    if (!request)
        return;
    CDC* dc = CDC::FromHandle(request->hDC);
    // Font, palette and colours are changed freely below, and RestoreDC takes them back together
    // at the end.
    const int saved = dc->SaveDC();
    if (m_font.m_hObject)
        ::SelectObject(dc->m_hDC, m_font.m_hObject);
    if (HPALETTE palette = app::GetAppPalette()) {
        ::SelectPalette(dc->m_hDC, palette, FALSE);
        ::RealizePalette(dc->m_hDC);
    }
    if (request->CtlType == controls::kScrollPieceKind) {
        if (request->itemAction & ODA_DRAWENTIRE)
            controls::DrawScrollPiece(*request, m_scrollPicture, kDark);
    } else if (request->CtlType == ODT_LISTBOX && int(request->itemID) == -1) {
        ::FrameRect(dc->m_hDC, &request->rcItem,
            HBRUSH(
                (request->itemState & ODS_FOCUS) ? m_focusBrush.m_hObject : m_itemBrush.m_hObject));
    } else {
        // A change of selection repaints the whole row, because the new background covers the
        // title and bullet.
        if (request->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
            const bool selected = request->itemState & ODS_SELECTED;
            ::FillRect(dc->m_hDC, &request->rcItem,
                HBRUSH(selected ? m_selectedItemBrush.m_hObject : m_itemBrush.m_hObject));
            // Another owner-drawn control gets its background here but no article title.
            if (id == int(kArticleListId))
                DrawListItem(*dc, *request);
        }
        // Drawn after the fill, which would otherwise cover the frame when one request asks for
        // both.
        if (request->itemAction & ODA_FOCUS)
            ::FrameRect(dc->m_hDC, &request->rcItem,
                HBRUSH((request->itemState & ODS_FOCUS) ? m_focusBrush.m_hObject
                                                        : m_itemBrush.m_hObject));
    }
    dc->RestoreDC(saved);
}

void CMMFloater::DrawListItem(CDC& dc, const DRAWITEMSTRUCT& request)
{
    const int item = int(request.itemID);
    if (item < 0 || item >= m_articleCount)
        return;
    const bool selected = request.itemState & ODS_SELECTED;
    const CString title = CTextView::StripMarkup(GetArticleTitle(m_articles[size_t(item)]));
    // A row without a title stays blank and gets no bullet either.
    if (title.IsEmpty())
        return;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(selected ? kSelectedItemText : kItemText);
    const RECT& r = request.rcItem;
    const int cellTop = selected ? kBullet : 0;
    // A selected row copies the bullet from 16 to 32 in the picture, a plain one from 0 to 16; the
    // title starts right after it.
    const RECT cell { 0, cellTop, kBullet, cellTop + kBullet };
    const RECT at { r.left, r.top, r.left + kBullet, r.top + kBullet };
    m_bulletPicture.Draw(&dc, &at, &cell);
    dc.TextOut(r.left + kBullet, r.top, title);
}
