/*
 * Turns three choices, scope, region and feature, into the key of a database view and shows that
 * view in an owner-drawn list, whose row text is fetched when a row is measured or drawn. The
 * check marks on the scope strip decide which code list fills the region box, so a change has to
 * run in that order: strip, region box, places. Box positions serve directly as indexes into the
 * code lists. The handlers record the user's choices in m_state, which OnInitDialog applies to the
 * controls and which can still be read after the dialog has ended.
 */
#include "gazetteer/CGazetteerDialog.h"

#include "app/AppAccess.h"
#include "database/CAtlasDataBase.h"
#include "framework/CClientDC.h"
#include "framework/CWaitCursor.h"
#include "gazetteer/FindRow.h"
#include "gazetteer/Normalize.h"
#include "gazetteer/PlaceRows.h"
#include "gazetteer/ScopeHotSpots.h"
#include "resource.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CGazetteerDialog, CPictureDialog)

BEGIN_MESSAGE_MAP(CGazetteerDialog, CPictureDialog)
ON_WM_MEASUREITEM()
ON_WM_DESTROY()
ON_COMMAND(CGazetteerDialog::kWorld, OnWorld)
ON_COMMAND(CGazetteerDialog::kContinent, OnContinent)
ON_COMMAND(CGazetteerDialog::kCountry, OnCountry)
ON_COMMAND(CGazetteerDialog::kGoTo, OnGoTo)
ON_COMMAND(CGazetteerDialog::kSearch, OnSearch)
ON_CBN_SELCHANGE(CGazetteerDialog::kFeatureBox, OnFeatureChanged)
ON_CBN_SELCHANGE(CGazetteerDialog::kRegionBox, OnRegionChanged)
ON_EN_CHANGE(CGazetteerDialog::kNameEdit, OnNameChanged)
ON_CONTROL(CODListBox::kSelectionChanged, CGazetteerDialog::kPlaceList, OnPlaceChanged)
ON_CONTROL(CODListBox::kDoubleClicked, CGazetteerDialog::kPlaceList, OnPlaceDoubleClicked)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kPlaceListStyle = 0x50202011;
constexpr RECT kPlaceListRect { 38, 170, 263, 289 };
constexpr POINT kActionStripAt { 44, 301 };
constexpr POINT kScopeStripAt { 25, 25 };
constexpr int kButtonTop = 5;
constexpr int kButtonBottom = 20;
constexpr int kMinimumRowHeight = 16;
constexpr int kRowWidthExtra = 40;
// The strip pictures hold their normal, pressed (and checked) images side by side.
constexpr DWORD kStripStyle = WS_CHILD | WS_VISIBLE | CPictureMenu::kPressedImage
    | CPictureMenu::kSizeToCell | CPictureMenu::kNotifyParent;

} // namespace

CGazetteerDialog::CGazetteerDialog(CWnd* pParent)
    : CPictureDialog(IDD_GAZETTEER, pParent)
{
}

CGazetteerDialog::~CGazetteerDialog() = default;

// Touches no control: the values show only when OnInitDialog applies them, so this has to be
// called before the dialog opens.
void CGazetteerDialog::SetState(int scope, int featureIndex, int regionIndex, int placeRow)
{
    // The values are matched to the fields of GazetteerState by position. All four are ints, so a
    // changed field order would compile and silently swap them.
    m_state = { scope, featureIndex, regionIndex, placeRow };
}

void CGazetteerDialog::GetState(
    int& scope, int& featureIndex, int& regionIndex, int& placeRow) const
{
    scope = m_state.scope;
    featureIndex = m_state.featureIndex;
    regionIndex = m_state.regionIndex;
    placeRow = m_state.placeRow;
}

BOOL CGazetteerDialog::OnInitDialog()
{
    m_face.Load(app::GetGraphicPath() + "gazette.bmp");
    m_symbols.Load(app::GetGraphicPath() + "gazsyms.bmp");
    CPictureDialog::OnInitDialog();
    m_featureBox.SubclassDlgItem(kFeatureBox, this);
    m_nameEdit.SubclassDlgItem(kNameEdit, this);
    CreateRegionBox();
    PlaceControls();
    CreatePlaceList();
    CreateActionStrip();
    CreateScopeStrip();
    // The strip and boxes must exist and the code lists must be loaded before the fills below,
    // which read the scope from the strip and the names from the lists.
    LoadDataFiles();
    // Each fill selects entry 0, so the remembered index is put back afterwards. Feature and
    // region both have to be restored before FillPlaces, which builds the view key from the two
    // selections.
    if (FillFeatures())
        m_featureBox.SetCurSel(m_state.featureIndex);
    if (FillRegions())
        m_regionBox.SetCurSel(m_state.regionIndex);
    if (FillPlaces())
        m_placeList.SetCurSel(m_state.placeRow);
    // A user opens the gazetteer to type a name: the name box takes the keys at once.
    if (!m_nameEdit.m_hWnd)
        return TRUE;
    m_nameEdit.SetFocus();
    // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the
    // focus to a control of its own choice.
    return FALSE;
}

void CGazetteerDialog::CreateRegionBox()
{
    constexpr DWORD kStyle
        = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS;
    platform::controls::RegisterControlClasses();
    // One pixel is enough here, because PlaceControls runs next and gives the box its real place
    // and size.
    if (m_regionBox.CreateEx(
            WS_EX_NOPARENTNOTIFY, "COMBOBOX", "", kStyle, CRect(0, 0, 1, 1), this, kRegionBox))
        m_regionBox.SetFont(GetFont(), FALSE);
}

void CGazetteerDialog::PlaceControls()
{
    if (m_featureBox.m_hWnd)
        m_featureBox.MoveWindow(106, 140, 158, 80, FALSE);
    if (m_regionBox.m_hWnd)
        m_regionBox.MoveWindow(35, 53, 230, 80, FALSE);
    if (m_nameEdit.m_hWnd)
        m_nameEdit.MoveWindow(39, 106, 225, 20, FALSE);
}

void CGazetteerDialog::CreatePlaceList()
{
    if (m_placeList.Create(kPlaceListStyle, kPlaceListRect, this, kPlaceList))
        m_placeList.EnableExtender(TRUE);
}

void CGazetteerDialog::CreateActionStrip()
{
    const RECT at { kActionStripAt.x, kActionStripAt.y, kActionStripAt.x + 1,
        kActionStripAt.y + 1 };
    if (!m_actionStrip.Create(kStripStyle, at, this, 0))
        return;
    // The item ids are the command ids that the message map routes to OnGoTo and OnSearch.
    static constexpr CPictureMenu::ItemDef kItems[] = {
        { kGoTo, { 1, 1, 84, 21 } },
        { kSearch, { 94, 1, 196, 21 } },
    };
    m_actionStrip.SetItems(kItems, 2);
    m_actionStrip.SetBitmap(app::GetGraphicPath() + "buttons\\gazette.bmp");
}

void CGazetteerDialog::CreateScopeStrip()
{
    const RECT at { kScopeStripAt.x, kScopeStripAt.y, kScopeStripAt.x + 1, kScopeStripAt.y + 1 };
    if (!m_scopeStrip.Create(kStripStyle | CPictureMenu::kCheckedImage, at, this, 0))
        return;
    ScopeHotSpots spots;
    gazetteer::LoadScopeHotSpots(app::GetGazettePath() + "hotGaz.dat", spots);
    // Only the left and right edges come from the hot spots; top and bottom are fixed at 5 and 20
    // for all three buttons.
    const CPictureMenu::ItemDef items[] = {
        { kWorld, { spots.worldLeft, kButtonTop, spots.worldRight, kButtonBottom } },
        { kContinent, { spots.continentLeft, kButtonTop, spots.continentRight, kButtonBottom } },
        { kCountry, { spots.countryLeft, kButtonTop, spots.countryRight, kButtonBottom } },
    };
    m_scopeStrip.SetItems(items, 3);
    m_scopeStrip.SetBitmap(app::GetGraphicPath() + "buttons\\gazetter.bmp");
    // Relies on the three button ids being consecutive in scope order: scope 2 gives 1010 + 2 =
    // 1012, which is kCountry. A remembered scope outside 0 to 2 checks no button, and
    // GetRegionCode then answers "W0".
    for (int scope = 0; scope < 3; ++scope)
        m_scopeStrip.CheckItem(
            kWorld + UINT(scope), scope == m_state.scope ? CPictureMenu::kChecked : 0);
}

// Missing files leave their lists empty and the built-in character map.
void CGazetteerDialog::LoadDataFiles()
{
    const CString folder = app::GetGazettePath();
    m_features.Load(folder + "feature.lst");
    m_countries.Load(folder + "country.lst");
    m_continents.Load(folder + "contnent.lst");
    m_charMap.Load(folder + "wordlist.map");
}

bool CGazetteerDialog::IsChecked(UINT scopeButton) const
{
    if (!m_scopeStrip.m_hWnd)
        return false;
    const int state = m_scopeStrip.GetItemState(scopeButton, 0);
    // -1 has all its bits set and would pass the mask test as checked, so it is ruled out first.
    return state != -1 && (state & CPictureMenu::kChecked);
}

// CodeAt later uses a position in the box as an index into the list, so the box must keep the
// list's order; a sorting style would pair names with the wrong codes. A null list just empties
// the box, which still counts as success.
BOOL CGazetteerDialog::Fill(CComboBox& box, const CCodeList* list)
{
    if (!box.m_hWnd)
        return FALSE;
    box.SendMessage(WM_SETREDRAW, FALSE);
    box.ResetContent();
    for (int i = 0; list && i < list->GetCount(); ++i)
        box.AddString(list->GetName(i));
    box.SendMessage(WM_SETREDRAW, TRUE);
    box.SetCurSel(0);
    return TRUE;
}

BOOL CGazetteerDialog::FillFeatures()
{
    return Fill(m_featureBox, &m_features);
}

// World scope has no list of its own: the region box is left empty and the result is still TRUE.
BOOL CGazetteerDialog::FillRegions()
{
    const CCodeList* list = IsChecked(kCountry) ? &m_countries
        : IsChecked(kContinent)                 ? &m_continents
                                                : nullptr;
    return Fill(m_regionBox, list);
}

CString CGazetteerDialog::CodeAt(const CComboBox& box, const CCodeList& list, LPCSTR fallback)
{
    const int i = box.m_hWnd ? box.GetCurSel() : CB_ERR;
    // CB_ERR is negative, so the first test covers both a box without a window and a box without a
    // selection.
    if (i < 0 || i >= list.GetCount())
        return fallback;
    return list.GetCode(i);
}

CString CGazetteerDialog::GetFeatureCode() const
{
    return CodeAt(m_featureBox, m_features, "F0");
}

// Reads the check marks rather than m_state.scope, so the strip has to be up to date before this
// is called. Without a strip window the answer is the world code.
CString CGazetteerDialog::GetRegionCode() const
{
    if (IsChecked(kCountry))
        return CodeAt(m_regionBox, m_countries, "W0");
    if (IsChecked(kContinent))
        return CodeAt(m_regionBox, m_continents, "W0");
    return "W0";
}

BOOL CGazetteerDialog::FillPlaces()
{
    CWaitCursor wait;
    if (!m_placeList.m_hWnd)
        return FALSE;
    // Emptied first, so that the early returns below leave no rows of an earlier view on show.
    m_placeList.SetCount(0);
    if (!m_database)
        return FALSE;
    const CString feature = GetFeatureCode();
    // The region code comes first, then the feature code: World scope with no feature selected
    // gives "W0F0".
    const CString key = GetRegionCode() + feature;
    if (!m_database->SetView(key))
        return FALSE;
    m_placeList.SetCount(m_database->GetCount());
    return TRUE;
}

void CGazetteerDialog::DrawSymbol(CDC* pDC, int x, int y, BOOL selected, LPCSTR placeKey) const
{
    gazetteer::DrawSymbol(pDC, m_features, m_symbols, x, y, selected, placeKey);
}

void CGazetteerDialog::DrawListItem(UINT controlId, LPDRAWITEMSTRUCT request)
{
    if (controlId == kPlaceList)
        gazetteer::DrawPlaceRow(m_database, m_features, m_symbols, request);
}

// The height is that of a text line but at least 16: a font of height 13 with no leading gives 16,
// one of 18 plus 2 gives 20. The width is the name's extent plus 40, because DrawPlaceRow indents
// the name. Height stays 0 if the metrics fail, and width stays 0 without a database or a name.
void CGazetteerDialog::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT request)
{
    if (UINT(nIDCtl) != kPlaceList) {
        CPictureDialog::OnMeasureItem(nIDCtl, request);
        return;
    }
    CClientDC dc(this);
    // A fresh device context does not carry the dialog's font, so without this the text would be
    // measured in the wrong one. The old font goes back in before the context is released.
    HGDIOBJ oldFont = m_hFont ? ::SelectObject(dc.m_hDC, m_hFont) : nullptr;
    TEXTMETRIC metrics {};
    request->itemHeight = 0;
    if (::GetTextMetrics(dc.m_hDC, &metrics))
        request->itemHeight
            = UINT(std::max(int(metrics.tmHeight + metrics.tmExternalLeading), kMinimumRowHeight));
    request->itemWidth = 0;
    if (m_database) {
        // The item data is taken as a row number of the current view, as DrawPlaceRow also does.
        const CString name = m_database->GetField(int(request->itemData), 2, 0);
        SIZE size {};
        if (!name.IsEmpty() && ::GetTextExtentPoint32(dc.m_hDC, name, name.GetLength(), &size))
            request->itemWidth = UINT(size.cx + kRowWidthExtra);
    }
    if (oldFont)
        ::SelectObject(dc.m_hDC, oldFont);
}

void CGazetteerDialog::OnDestroy()
{
    // Pairs with the loads in OnInitDialog: the pictures are held only while the dialog is open.
    CPictureDialog::OnDestroy();
    m_face.Release();
    m_symbols.Release();
}

// The region box is refilled on its first entry; the remembered region changes only when the
// user picks one.
void CGazetteerDialog::ChooseScope(int scope)
{
    // The marks move before anything is refilled, because FillRegions and GetRegionCode take the
    // scope from them.
    for (int s = 0; s < 3; ++s)
        m_scopeStrip.CheckItem(kWorld + UINT(s), s == scope ? CPictureMenu::kChecked : 0);
    m_state.scope = scope;
    FillRegions();
    FillPlaces();
}

void CGazetteerDialog::OnWorld()
{
    ChooseScope(0);
}

void CGazetteerDialog::OnContinent()
{
    ChooseScope(1);
}

void CGazetteerDialog::OnCountry()
{
    ChooseScope(2);
}

void CGazetteerDialog::OnFeatureChanged()
{
    const int i = m_featureBox.GetCurSel();
    if (i != CB_ERR)
        m_state.featureIndex = i;
    FillPlaces();
}

void CGazetteerDialog::OnRegionChanged()
{
    const int i = m_regionBox.GetCurSel();
    if (i != CB_ERR)
        m_state.regionIndex = i;
    FillPlaces();
}

// Moves the list to the best row for the typed text. With rows Oslo, Paris and Rome, and a
// character map that leaves them alone, "par" matches none exactly, and FindRow answers 1, the
// first name sorting after it. Empty text, or text that normalises to nothing, goes back to row 0.
void CGazetteerDialog::OnNameChanged()
{
    if (!m_database || m_database->GetCount() <= 0)
        return;
    int row = 0;
    CString text;
    m_nameEdit.GetWindowText(text);
    if (!text.IsEmpty()) {
        const CString key = gazetteer::Normalize(m_charMap, text);
        if (!key.IsEmpty()) {
            CWaitCursor wait;
            row = gazetteer::FindRow(m_database, m_charMap, key);
        }
    }
    // FillPlaces can leave the list at zero rows when it gets no view, so the list's own count is
    // tested as well as the database's.
    if (m_placeList.GetCount() <= 0)
        return;
    m_placeList.SetTopIndex(row);
    m_placeList.SetCurSel(row);
    // Read back from the list, so the remembered row is the one actually selected.
    m_state.placeRow = m_placeList.GetCurSel();
}

void CGazetteerDialog::OnPlaceChanged()
{
    const int i = m_placeList.GetCurSel();
    // A lost selection keeps the last remembered row.
    if (i >= 0)
        m_state.placeRow = i;
}

void CGazetteerDialog::OnPlaceDoubleClicked()
{
    EndDialog(kGoToPlace);
}

// Without a selected row the press does nothing and the dialog stays open.
void CGazetteerDialog::OnGoTo()
{
    if (m_placeList.m_hWnd && m_placeList.GetCurSel() >= 0)
        EndDialog(kGoToPlace);
}

void CGazetteerDialog::OnSearch()
{
    EndDialog(kSwitchToSearch);
}
