/*
 * Runs the common part of a dialog that lists the map's feature classes and edits a property of
 * them. Derived classes hold the values: they fill them in ReadMap and write them to the map in
 * ApplyEdited and ApplyInitial, while this class decides when that happens. While the live switch
 * is on, the map follows the edits and cancelling must undo them; while it is off, the map keeps
 * its initial values until OK. Choosing a layer rebuilds the table that turns list rows into class
 * numbers.
 */
#include "dialogs/CFeatureListDialog.h"

#include "app/AppAccess.h"
#include "controls/CPictureFileDialog.h"
#include "dialogs/CFeatureMap.h"

IMPLEMENT_DYNAMIC(CFeatureListDialog, CPictureDialog)

BEGIN_MESSAGE_MAP(CFeatureListDialog, CPictureDialog)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr DWORD kClassListStyle = 0x50202011;
constexpr DWORD kStripStyle = 0x500000a4;
constexpr POINT kStripAt { 50, 285 };
constexpr int kLayerBoxY = 229;
constexpr int kLayerBoxWidth = 129;
constexpr int kLayerBoxHeight = 120;
constexpr RECT kLiveSwitchRect { 72, 260, 86, 274 };
constexpr UINT kAllFeaturesString = 12015;
constexpr COLORREF kFileDialogBack = PALETTERGB(35, 44, 82);
constexpr int kNameIndent = 32;

} // namespace

CFeatureListDialog::CFeatureListDialog(UINT templateId, CWnd* parent, const Controls& controls)
    : CPictureDialog(templateId, parent)
    , m_controls(controls)
{
}

// The order matters: SetFilter gives the list its row count, without which no selection could be
// restored, and ReadMap loads the values the rows are drawn from.
BOOL CFeatureListDialog::OnInitDialog()
{
    CPictureDialog::OnInitDialog();
    CreateClassList();
    CreateButtonStrip();
    m_layerBox.SubclassDlgItem(m_controls.layerBox, this);
    PlaceLayerBoxAndSwitch();
    if (m_map) {
        FillLayerBox();
        // Entry 0 stands for all features, so layer -1 selects entry 0 and layer 2 selects entry
        // 3.
        if (m_layerBox.m_hWnd)
            m_layerBox.SetCurSel(m_rows.layer + 1);
        SetFilter(m_rows.layer);
    }
    ReadMap();
    if (m_classList.m_hWnd) {
        m_classList.SetCurSel(m_rows.selectedRow);
        // Comes after SetCurSel, which may scroll the list to bring the selected row into view.
        m_classList.SetTopIndex(m_rows.topRow);
    }
    return TRUE;
}

void CFeatureListDialog::CreateClassList()
{
    static_cast<void>(
        m_classList.Create(kClassListStyle, m_controls.classListRect, this, m_controls.classList));
}

void CFeatureListDialog::CreateButtonStrip()
{
    const RECT at { kStripAt.x, kStripAt.y, kStripAt.x + 1, kStripAt.y + 1 };
    if (!m_buttonStrip.Create(kStripStyle, at, this, 0))
        return;
    // The rectangles form two columns and two rows: save and load above, defaults and apply below.
    const CPictureMenu::ItemDef items[] = {
        { m_controls.save, { 1, 1, 99, 16 } },
        { m_controls.load, { 104, 1, 150, 16 } },
        { m_controls.defaults, { 1, 20, 99, 35 } },
        { m_controls.apply, { 104, 20, 150, 35 } },
    };
    m_buttonStrip.SetItems(items, 4);
    m_buttonStrip.SetBitmap(app::GetGraphicPath() + m_controls.stripPicture);
}

void CFeatureListDialog::PlaceLayerBoxAndSwitch()
{
    if (m_layerBox.m_hWnd)
        m_layerBox.MoveWindow(
            m_controls.layerBoxX, kLayerBoxY, kLayerBoxWidth, kLayerBoxHeight, FALSE);
    if (CWnd* live = GetDlgItem(int(m_controls.liveSwitch)))
        live->MoveWindow(kLiveSwitchRect.left, kLiveSwitchRect.top,
            kLiveSwitchRect.right - kLiveSwitchRect.left,
            kLiveSwitchRect.bottom - kLiveSwitchRect.top, FALSE);
}

void CFeatureListDialog::FillLayerBox()
{
    if (!m_layerBox.m_hWnd)
        return;
    CString all;
    if (!all.LoadString(kAllFeaturesString))
        all = "All Features";
    m_layerBox.ResetContent();
    m_layerBox.AddString(all);
    for (int i = 0; i < m_map->GetLayerCount(); ++i)
        m_layerBox.AddString(m_map->GetLayerName(i));
}

// Lists the classes of one layer, or every class when the layer is -1 or out of range. If layer 1
// has the id 7 and classes 2 and 5 carry that id, the table becomes 2, 5 and row 1 stands for
// class 5.
void CFeatureListDialog::SetFilter(int layer)
{
    m_rowClass.RemoveAll();
    if (m_map) {
        const bool oneLayer = layer >= 0 && layer < m_map->GetLayerCount();
        const int id = oneLayer ? m_map->GetLayerId(layer) : 0;
        for (int i = 0; i < m_map->GetObjectCount(); ++i)
            if (!oneLayer || m_map->GetObjectLayer(i) == id)
                m_rowClass.Add(WORD(i));
    }
    // Rows a derived class puts ahead of the classes, such as the sea, are counted here but have
    // no place in the table.
    if (m_classList.m_hWnd)
        m_classList.SetCount(m_rowClass.GetSize() + LeadingRows(layer));
}

// A derived class overrides this when it shows extra rows for a given layer, and must then allow
// for them when mapping rows to classes.
int CFeatureListDialog::LeadingRows(int) const
{
    return 0;
}

// Takes a row counted without leading rows. A row outside the table comes back unchanged, so
// callers have to check the range themselves.
int CFeatureListDialog::ClassOfListedRow(int row) const
{
    return row >= 0 && row < m_rowClass.GetSize() ? int(m_rowClass.GetAt(row)) : row;
}

int CFeatureListDialog::ObjectCount() const
{
    return m_map ? m_map->GetObjectCount() : 0;
}

// False while there is no window, so edits made then stay in the dialog's own copy.
BOOL CFeatureListDialog::IsLive() const
{
    return m_hWnd && IsDlgButtonChecked(int(m_controls.liveSwitch)) == BST_CHECKED;
}

void CFeatureListDialog::RedrawMap()
{
    if (m_map)
        m_map->RefreshMap(TRUE);
}

void CFeatureListDialog::RepaintRow(int row)
{
    CRect rect;
    if (m_classList.m_hWnd && m_classList.GetItemRect(row, &rect) == 0)
        m_classList.InvalidateRect(&rect, TRUE);
}

void CFeatureListDialog::RepaintList()
{
    if (m_classList.m_hWnd)
        m_classList.Invalidate(TRUE);
}

// Called after many values have changed at once, as by Default or a loaded file: the list is
// repainted whole, and the map is redrawn once rather than per class.
void CFeatureListDialog::ShowWholeChoice()
{
    RepaintList();
    if (IsLive()) {
        ApplyEdited();
        RedrawMap();
    }
}

// Draws one row: the caller's mark first, then the name to its right. A selected row differs here
// only in its text colour. The text colour and background mode are put back afterwards because the
// device context belongs to the list.
void CFeatureListDialog::DrawRow(LPDRAWITEMSTRUCT request, const CString& name,
    const std::function<void(HDC, const RECT&)>& mark)
{
    HDC dc = request->hDC;
    const bool selected = request->itemState & ODS_SELECTED;
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour
        = ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const RECT& r = request->rcItem;
    mark(dc, r);
    ::TextOut(dc, r.left + kNameIndent, r.top, name, name.GetLength());
    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, oldMode);
}

BOOL CFeatureListDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // The layer box and the switch send several kinds of notification, so their codes are checked;
    // the strip's buttons are recognised by identifier alone. Apply ends the dialog exactly as OK
    // does.
    if (id == m_controls.layerBox && code == CBN_SELCHANGE)
        OnLayerChanged();
    else if (id == m_controls.liveSwitch && code == BN_CLICKED)
        OnLiveSwitch();
    else if (id == m_controls.defaults)
        OnDefault();
    else if (id == m_controls.save)
        OnSaveFile();
    else if (id == m_controls.load)
        OnLoadFile();
    else if (id == m_controls.apply)
        OnOK();
    else
        return CPictureDialog::OnCommand(wParam, lParam);
    return TRUE;
}

void CFeatureListDialog::OnLayerChanged()
{
    const int selection = m_layerBox.m_hWnd ? m_layerBox.GetCurSel() : CB_ERR;
    if (selection == CB_ERR)
        return;
    SetFilter(selection - 1);
    m_rows.layer = selection - 1;
}

// Switching off returns the map to its initial state but keeps the edits in the dialog, so
// switching on again brings them back.
void CFeatureListDialog::OnLiveSwitch()
{
    if (IsLive())
        ApplyEdited();
    else
        ApplyInitial();
    RedrawMap();
}

void CFeatureListDialog::OnOK()
{
    // When live, the map already shows the edits and needs no second pass.
    if (!IsLive()) {
        ApplyEdited();
        RedrawMap();
    }
    CPictureDialog::OnOK();
}

void CFeatureListDialog::OnCancel()
{
    // When not live, the map still holds, or has been given back, its initial values, so there is
    // nothing to undo.
    if (IsLive()) {
        ApplyInitial();
        RedrawMap();
    }
    CPictureDialog::OnCancel();
}

void CFeatureListDialog::OnDestroy()
{
    // The list has to be asked while its window still exists; the saved rows let the dialog reopen
    // at the same place.
    if (m_classList.m_hWnd) {
        m_rows.selectedRow = m_classList.GetCurSel();
        m_rows.topRow = m_classList.GetTopIndex();
    }
    CPictureDialog::OnDestroy();
}

// Returns false when the user cancels, leaving path untouched, and also when the chosen name is
// empty. Saving suggests a name such as untitled.aqc and asks before overwriting; loading accepts
// only a file that exists.
bool CFeatureListDialog::AskPath(bool save, LPCSTR extension, LPCSTR filter, CString& path)
{
    const CString untitled = CString("untitled.") + extension;
    const DWORD flags = save ? CPictureFileDialog::kOverwritePrompt
            | CPictureFileDialog::kHideReadOnly | CPictureFileDialog::kNoNetworkButton
                             : CPictureFileDialog::kFileMustExist
            | CPictureFileDialog::kPathMustExist | CPictureFileDialog::kNoNetworkButton;
    CPictureFileDialog dialog(
        save ? FALSE : TRUE, extension, save ? LPCSTR(untitled) : nullptr, flags, filter, this);
    dialog.SetPalette(app::GetAppPalette());
    dialog.SetBackColour(kFileDialogBack);
    if (dialog.DoModal() != IDOK)
        return false;
    path = dialog.GetPathName();
    return !path.IsEmpty();
}
