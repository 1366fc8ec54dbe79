/*
 * Cuts the typed text into quoted words, joins them into one query and lets the database narrow
 * its current view by it; the list, the count and the position label are then refreshed from the
 * result. m_nothingFound carries a failed search from OnSearch to FillResults. What the dialog
 * hands back is a record number looked up by ChooseRow, not a position among the results. The
 * database is shared with the caller, so the search is removed again when the window goes.
 */
#include "gazetteer/CSearchDialog.h"

#include "app/AppAccess.h"
#include "database/CAtlasDataBase.h"
#include "gazetteer/PlaceRows.h"
#include "resource.h"

#include <cstdio>
#include <cstring>

IMPLEMENT_DYNAMIC(CSearchDialog, CPictureDialog)

BEGIN_MESSAGE_MAP(CSearchDialog, CPictureDialog)
ON_WM_CTLCOLOR()
ON_WM_DESTROY()
ON_COMMAND(CSearchDialog::kSearch, OnSearch)
ON_COMMAND(CSearchDialog::kGoTo, OnGoTo)
ON_COMMAND(CSearchDialog::kGazetteer, OnGazetteer)
ON_CONTROL(CODListBox::kSelectionChanged, CSearchDialog::kPlaceList, OnPlaceChanged)
ON_CONTROL(CODListBox::kDoubleClicked, CSearchDialog::kPlaceList, OnPlaceDoubleClicked)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kPlaceListStyle = 0x50202011;
constexpr RECT kPlaceListRect { 36, 109, 261, 289 };
constexpr DWORD kStripStyle = WS_CHILD | WS_VISIBLE | CPictureMenu::kPressedImage
    | CPictureMenu::kSizeToCell | CPictureMenu::kNotifyParent;
constexpr COLORREF kLabelText = PALETTERGB(247, 247, 247);
constexpr COLORREF kLabelBack = PALETTERGB(20, 30, 70);

RECT At(int x, int y)
{
    return { x, y, x + 1, y + 1 };
}

} // namespace

CSearchDialog::CSearchDialog(CWnd* pParent)
    : CPictureDialog(IDD_SEARCH, pParent)
{
    m_face.Load(app::GetGraphicPath() + "search.bmp");
    m_symbols.Load(app::GetGraphicPath() + "gazsyms.bmp");
}

CSearchDialog::~CSearchDialog() = default;

// The query language has no way to write a double quote inside a quoted word, so a typed one
// is dropped: it could otherwise end the word early and make the rest of the text query
// syntax (other fields, further tests).
std::vector<std::string> CSearchDialog::NextWord(LPCSTR text)
{
    std::vector<std::string> words;
    if (!text)
        return words;
    std::string token;
    // An empty token adds nothing, which is how runs of separators collapse. A trailing asterisk
    // is moved outside the quotes, while one inside a word stays where it is: new, york* gives
    // "new" and "york"*.
    auto flush = [&] {
        if (token.empty())
            return;
        std::string word = "\"" + token + "\"";
        if (token.back() == '*')
            word = "\"" + token.substr(0, token.size() - 1) + "\"*";
        words.push_back(std::move(word));
        token.clear();
    };
    for (const char* p = text; *p; ++p) {
        if (*p == ',' || *p == ' ') {
            flush();
            continue;
        }
        if (*p != '"')
            token += *p;
    }
    // The last word has no separator behind it and would be lost without this.
    flush();
    return words;
}

// The text new, york* becomes * {{ "new" and * {{ "york"*. Null text, or text of separators only,
// gives an empty query.
CString CSearchDialog::BuildQuery(LPCSTR text)
{
    std::string query;
    for (const std::string& word : NextWord(text)) {
        if (!query.empty())
            query += " and ";
        query += "* {{ " + word;
    }
    return query.c_str();
}

BOOL CSearchDialog::OnInitDialog()
{
    CPictureDialog::OnInitDialog();
    if (m_wordEdit.SubclassDlgItem(kWordEdit, this))
        m_wordEdit.MoveWindow(39, 45, 165, 20, TRUE);
    m_placeList.Create(kPlaceListStyle, kPlaceListRect, this, kPlaceList);
    CreateStrips();
    CreateLabels();
    m_features.Load(app::GetGazettePath() + "feature.lst");
    // The list needs its row count before ChooseRow can select in it; ChooseRow then sets the
    // first position label and chosen record.
    FillResults();
    ChooseRow(0);
    return TRUE;
}

void CSearchDialog::CreateStrips()
{
    if (m_searchStrip.Create(kStripStyle, At(210, 45), this, 0)) {
        static constexpr CPictureMenu::ItemDef kSearchItems[] = { { kSearch, { 0, 0, 53, 21 } } };
        m_searchStrip.SetItems(kSearchItems, 1);
        m_searchStrip.SetBitmap(app::GetGraphicPath() + "buttons\\search.bmp");
    }
    if (m_actionStrip.Create(kStripStyle, At(45, 302), this, 0)) {
        static constexpr CPictureMenu::ItemDef kActionItems[] = {
            { kGoTo, { 1, 1, 84, 21 } },
            { kGazetteer, { 94, 1, 196, 21 } },
        };
        m_actionStrip.SetItems(kActionItems, 2);
        m_actionStrip.SetBitmap(app::GetGraphicPath() + "buttons\\gotogaz.bmp");
    }
}

void CSearchDialog::CreateLabels()
{
    m_labelBrush.CreateSolidBrush(kLabelBack);
    // The font is borrowed, from the application or from the system's stock objects, so OnDestroy
    // only clears the handle, whereas the brush is deleted there.
    m_labelFont = app::GetScreenFont();
    if (!m_labelFont)
        m_labelFont = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
    // Holds references, so the loop works on the dialog's own labels. The position ends at x 108,
    // aligned right, and the count starts at 134, aligned left, which leaves the two numbers
    // facing each other across 26 pixels.
    struct {
        CPictureLabel& label;
        int x;
        DWORD align;
    } labels[] = { { m_positionLabel, 38, SS_RIGHT }, { m_countLabel, 134, SS_LEFT } };
    for (auto& l : labels) {
        if (!l.label.Create(
                "", WS_CHILD | WS_VISIBLE | l.align, CRect(l.x, 76, l.x + 70, 96), this))
            continue;
        l.label.SetPalette(app::GetAppPalette());
        l.label.SetFont(m_labelFont);
    }
}

void CSearchDialog::ShowNumber(CPictureLabel& label, long value)
{
    if (!label.m_hWnd)
        return;
    // Enough for a 64-bit long, which takes at most 20 characters and the terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%ld", value);
    label.SetText(text);
}

BOOL CSearchDialog::FillResults()
{
    if (!m_placeList.m_hWnd)
        return FALSE;
    // After a failed search the database's count is not that of the results, so the flag forces
    // zero.
    const int count = m_database && !m_nothingFound ? m_database->GetCount() : 0;
    m_placeList.SetCount(count);
    ShowNumber(m_countLabel, count);
    return m_database != nullptr;
}

BOOL CSearchDialog::ChooseRow(int row)
{
    if (!m_placeList.m_hWnd)
        return FALSE;
    if (!m_database) {
        m_placeList.SetCurSel(0);
        ShowNumber(m_positionLabel, 0);
        return FALSE;
    }
    m_placeList.SetCurSel(row);
    // The label counts from 1, so row 0 shows 1; an empty list shows the row itself, which is 0
    // after a search.
    ShowNumber(m_positionLabel, m_placeList.GetCount() > 0 ? row + 1 : row);
    // A position among the results is not a row of the plain view. If result 4 is record 57, the
    // label shows 5 and 57 is kept. An answer of -1 is stored as 0.
    const int record = m_database->GetRecordNumber(row);
    m_chosenRow = record == -1 ? 0 : record;
    return TRUE;
}

void CSearchDialog::OnSearch()
{
    char text[kTextBuffer] = {};
    if (m_wordEdit.m_hWnd)
        m_wordEdit.GetWindowText(text, kTextBuffer);
    // Without an edit window the text stays empty. An empty query still goes to Search, as in
    // OnDestroy, but never counts as nothing found, so searching with a cleared box lists the view
    // again.
    const CString query = BuildQuery(text);
    // The database keeps no selection for a search that matches nothing, which would list
    // the whole view as found.
    m_nothingFound = m_database && !m_database->Search(query) && !query.IsEmpty();
    FillResults();
    ChooseRow(0);
}

void CSearchDialog::DrawListItem(UINT controlId, LPDRAWITEMSTRUCT request)
{
    if (controlId == kPlaceList)
        gazetteer::DrawPlaceRow(m_database, m_features, m_symbols, request);
}

HBRUSH CSearchDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The base handler runs first, so that the label colours set below override any it has put
    // into the device context.
    HBRUSH brush = CPictureDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (nCtlColor != CTLCOLOR_STATIC)
        return brush;
    ::SetTextColor(*pDC, kLabelText);
    ::SetBkColor(*pDC, kLabelBack);
    ::SetBkMode(*pDC, TRANSPARENT);
    // Windows paints with this brush after the handler returns, so it has to live until the window
    // is destroyed.
    return m_labelBrush;
}

// Removing the search leaves the plain view, of which the chosen row is a row.
void CSearchDialog::OnDestroy()
{
    CPictureDialog::OnDestroy();
    m_labelFont = nullptr;
    m_labelBrush.DeleteObject();
    // The dialog does not own the database, which therefore has to outlive the window. m_chosenRow
    // is untouched and can still be read afterwards.
    if (m_database)
        m_database->Search("");
}

void CSearchDialog::OnPlaceChanged()
{
    const int i = m_placeList.GetCurSel();
    // Goes through ChooseRow so that the position label and the kept record follow the user's
    // selection.
    if (i >= 0)
        ChooseRow(i);
}

void CSearchDialog::OnPlaceDoubleClicked()
{
    EndDialog(kGoToPlace);
}

void CSearchDialog::OnGoTo()
{
    if (m_placeList.m_hWnd && m_placeList.GetCurSel() >= 0)
        EndDialog(kGoToPlace);
}

void CSearchDialog::OnGazetteer()
{
    EndDialog(kBackToGazetteer);
}
