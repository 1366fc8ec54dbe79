/*
 * Edits a copy of the map's class visibility and hands it back through the hooks of
 * CFeatureListDialog. ReadMap fills the edited and the initial copy; double clicks, Default and
 * Load change the edited one, and ApplyAll writes either copy to the map. A list row need not
 * equal its class index, so row handling goes through ClassOfListedRow before it touches a copy or
 * the map.
 */
#include "dialogs/CLayersDialog.h"

#include "app/AppAccess.h"
#include "dialogs/CFeatureMap.h"
#include "dialogs/CLayerSettingsFile.h"
#include "framework/Afx.h"
#include "framework/CWinApp.h"

IMPLEMENT_DYNAMIC(CLayersDialog, CFeatureListDialog)

namespace {

constexpr char kExtension[] = "aql";
constexpr char kFilter[] = "Layer Settings (*.aql)|*.aql|All Files (*.*)|*.*||";

constexpr int kLayerBoxX = 97;
constexpr RECT kClassListRect { 27, 38, 226, 225 };

// The values are matched to Controls by position, save before load, and the identifiers share one
// type, so two swapped ones would still compile.
const CFeatureListDialog::Controls kControls { CLayersDialog::kClassList, CLayersDialog::kLayerBox,
    CLayersDialog::kLiveSwitch, CLayersDialog::kSave, CLayersDialog::kLoad, CLayersDialog::kDefault,
    CLayersDialog::kApply, kLayerBoxX, kClassListRect, "buttons\\layers.bmp" };

} // namespace

CLayersDialog::CLayersDialog(CWnd* parent)
    : CFeatureListDialog(kTemplate, parent, kControls)
{
    m_face.Load(app::GetGraphicPath() + "layers.bmp");
    if (CWinApp* application = AfxGetApp()) {
        m_tickIcon = application->LoadIcon(kTickIcon);
        m_crossIcon = application->LoadIcon(kCrossIcon);
    }
}

// The icons are the resources' shared ones and are not destroyed.
CLayersDialog::~CLayersDialog() = default;

void CLayersDialog::SetState(const LayersState& state)
{
    m_rows = { state.topRow, state.selectedRow, state.layer };
}

LayersState CLayersDialog::GetState() const
{
    return { m_rows.topRow, m_rows.selectedRow, m_rows.layer };
}

void CLayersDialog::ReadMap()
{
    const int count = ObjectCount();
    m_visible.SetSize(count);
    for (int i = 0; i < count; ++i)
        m_visible.SetAt(i, GetMap()->GetObjectVisible(i) ? 1 : 0);
    // Both copies start equal; m_initial then stays as it is, so that ApplyInitial can restore
    // this state.
    m_initial.Copy(m_visible);
}

int CLayersDialog::GetStateOf(int row) const
{
    const int cls = ClassOfListedRow(row);
    // A row below 0 gives 0 whatever class the mapping returns for it.
    return row >= 0 && cls >= 0 && cls < m_visible.GetSize() ? int(m_visible.GetAt(cls)) : 0;
}

void CLayersDialog::SetStateOf(int row, int value)
{
    const int cls = ClassOfListedRow(row);
    if (cls < 0 || cls >= m_visible.GetSize())
        return;
    // The edited copy changes in either mode, the map only while live. No redraw is asked for
    // here; the caller does that after its change.
    m_visible.SetAt(cls, WORD(value));
    if (IsLive() && GetMap() && cls < ObjectCount())
        GetMap()->SetObjectVisible(cls, value);
}

void CLayersDialog::ApplyAll(const CWordArray& visible)
{
    if (!GetMap())
        return;
    for (int i = 0; i < visible.GetSize(); ++i)
        GetMap()->SetObjectVisible(i, visible.GetAt(i));
}

BOOL CLayersDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kClassList && HIWORD(wParam) == CODListBox::kDoubleClicked) {
        OnRowDoubleClicked();
        return TRUE;
    }
    return CFeatureListDialog::OnCommand(wParam, lParam);
}

void CLayersDialog::OnRowDoubleClicked()
{
    const int row = ClassList().m_hWnd ? ClassList().GetCurSel() : -1;
    if (row < 0)
        return;
    SetStateOf(row, GetStateOf(row) ? 0 : 1);
    RepaintRow(row);
    if (IsLive())
        RedrawMap();
}

void CLayersDialog::OnDefault()
{
    for (int i = 0; i < m_visible.GetSize(); ++i)
        m_visible.SetAt(i, 1);
    ShowWholeChoice();
}

void CLayersDialog::OnSaveFile()
{
    CString path;
    if (!AskPath(true, kExtension, kFilter, path))
        return;
    // A file that cannot be written is left as it was, without a word.
    static_cast<void>(CLayerSettingsFile::Save(path, m_visible,
        [this](int i) { return GetMap() ? GetMap()->GetObjectName(i) : CString(); }));
}

void CLayersDialog::OnLoadFile()
{
    CString path;
    // A cancelled or failed load leaves the edited choice and the display alone: Load is reached
    // only with a path, ShowWholeChoice only after success.
    if (AskPath(false, kExtension, kFilter, path) && CLayerSettingsFile::Load(path, m_visible))
        ShowWholeChoice();
}

void CLayersDialog::DrawListItem(UINT controlId, LPDRAWITEMSTRUCT request)
{
    if (controlId != kClassList || m_visible.IsEmpty())
        return;
    const int row = int(request->itemID);
    const CString name = GetMap() ? GetMap()->GetObjectName(ClassOfListedRow(row)) : CString();
    DrawRow(request, name, [&](HDC dc, const RECT& r) {
        // Either icon may be null, with no application object or a failed LoadIcon; no mark is
        // drawn then.
        if (m_tickIcon && m_crossIcon)
            ::DrawIcon(dc, r.left, r.top, GetStateOf(row) ? m_tickIcon : m_crossIcon);
    });
}
