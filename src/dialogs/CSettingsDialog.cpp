/*
 * Lets the user edit units, quick start and volume in picture controls that hold the unsaved state
 * themselves. ShowSettings copies the application's values into the controls, presses and slider
 * moves change only the controls, and OnSave copies them back and closes the dialog. OnDefault
 * goes the other way: it writes the application's values first and then calls ShowSettings. A
 * control without a window is skipped, so saving leaves its setting as it was.
 */
#include "dialogs/CSettingsDialog.h"

#include "app/AppAccess.h"
#include "app/SettingDefaults.h"
#include "engines/Mci.h"

IMPLEMENT_DYNAMIC(CSettingsDialog, CPictureDialog)

BEGIN_MESSAGE_MAP(CSettingsDialog, CPictureDialog)
ON_MESSAGE(WM_USER, OnSlider)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kSideBySide = WS_CHILD | WS_VISIBLE | CPictureMenu::kPressedImage
    | CPictureMenu::kSizeToCell | CPictureMenu::kNotifyParent;
constexpr DWORD kStacked = kSideBySide | CPictureMenu::kStacked;
constexpr int kVolumeTop = 100;
// The media control's volume runs to 1000.
constexpr UINT kMediaVolumeScale = 10;

bool IsDown(const CPictureMenu& strip, UINT id)
{
    const int state = strip.GetItemState(id, 0);
    // -1 has all its bits set and would pass the kChecked test, so it is ruled out first.
    return state != -1 && (state & CPictureMenu::kChecked);
}

void MakeStrip(CPictureMenu& strip, CWnd* parent, POINT at, DWORD style, LPCSTR picture,
    const CPictureMenu::ItemDef* items, int count)
{
    // On failure the strip stays without a window, which the handlers test for before they use it.
    if (!strip.Create(style, CRect(at.x, at.y, at.x + 1, at.y + 1), parent, 0))
        return;
    strip.SetItems(items, count);
    strip.SetBitmap(app::GetGraphicPath() + picture);
}

} // namespace

CSettingsDialog::CSettingsDialog(CWnd* pParent)
    : CPictureDialog(kTemplate, pParent)
{
    m_face.Load(app::GetGraphicPath() + "settings.bmp");
}

CSettingsDialog::~CSettingsDialog() = default;

BOOL CSettingsDialog::OnInitDialog()
{
    CPictureDialog::OnInitDialog();
    static constexpr CPictureMenu::ItemDef kFile[] = {
        { kSave, { 0, 0, 100, 19 } },
        { kDefault, { 0, 19, 100, 38 } },
    };
    MakeStrip(m_fileStrip, this, { 75, 275 }, kSideBySide, "buttons\\setfile.bmp", kFile, 2);
    static constexpr CPictureMenu::ItemDef kUnits[] = {
        { kMiles, { 0, 0, 29, 29 } },
        { kKilometres, { 73, 0, 102, 29 } },
        { kBoth, { 145, 0, 174, 29 } },
    };
    MakeStrip(m_unitsStrip, this, { 39, 164 }, kStacked, "buttons\\setunits.bmp", kUnits, 3);
    static constexpr CPictureMenu::ItemDef kQuick[] = { { kQuickStart, { 0, 0, 24, 24 } } };
    MakeStrip(m_quickStrip, this, { 55, 236 }, kStacked, "buttons\\setquick.bmp", kQuick, 1);
    if (m_volumeSlider.Create(WS_CHILD | WS_VISIBLE, CRect(44, 83, 206, 97), this, 0)) {
        m_volumeSlider.SetKnobBitmap(app::GetGraphicPath() + "buttons\\setslide.bmp");
        m_volumeSlider.SetRange(0, kVolumeTop, FALSE);
        m_volumeSlider.SetPos(0, TRUE);
    }
    // Comes after the controls are made, since it sets only those that have a window.
    ShowSettings();
    return TRUE;
}

void CSettingsDialog::ShowSettings()
{
    if (m_unitsStrip.GetSafeHwnd()) {
        const bool miles = app::Miles() != 0, kilometres = app::Kilometres() != 0;
        // Two flags give four cases: both set presses kBoth, one set presses its own button, and
        // none gives 0, which matches no button.
        const UINT down = miles && kilometres ? kBoth
            : miles                           ? kMiles
            : kilometres                      ? kKilometres
                                              : 0;
        PressUnit(down);
    }
    if (m_quickStrip.GetSafeHwnd())
        m_quickStrip.CheckItem(kQuickStart, app::QuickStart() ? CPictureMenu::kChecked : 0);
    if (m_volumeSlider.GetSafeHwnd())
        m_volumeSlider.SetPos(app::Volume(), TRUE);
}

// One unit button down and the others up; 0 leaves all three up.
void CSettingsDialog::PressUnit(UINT id)
{
    for (UINT unit : { kMiles, kKilometres, kBoth })
        m_unitsStrip.CheckItem(unit, unit == id ? CPictureMenu::kChecked : 0);
}

BOOL CSettingsDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (const UINT id = LOWORD(wParam)) {
    case kMiles:
    case kKilometres:
    case kBoth:
        // The units act as a group: pressing one lifts the others, and pressing the one already
        // down leaves it down.
        if (m_unitsStrip.GetSafeHwnd())
            PressUnit(id);
        return TRUE;
    case kQuickStart:
        // Unlike a unit button this one flips, so a second press lifts it again.
        if (m_quickStrip.GetSafeHwnd())
            m_quickStrip.CheckItem(
                kQuickStart, IsDown(m_quickStrip, kQuickStart) ? 0 : CPictureMenu::kChecked);
        return TRUE;
    case kSave:
        OnSave();
        return TRUE;
    case kDefault:
        OnDefault();
        return TRUE;
    default:
        return CPictureDialog::OnCommand(wParam, lParam);
    }
}

// The knob is set from here for kReleased and kDragged; other values are ignored. The volume is
// not stored until OnSave reads the position.
LRESULT CSettingsDialog::OnSlider(WPARAM what, LPARAM value)
{
    if (what == CPictureScrollbar::kReleased || what == CPictureScrollbar::kDragged)
        m_volumeSlider.SetPos(int(value), TRUE);
    return 0;
}

void CSettingsDialog::OnSave()
{
    if (m_unitsStrip.GetSafeHwnd()) {
        // kBoth counts for each unit: with it down both flags are stored as true, with kMiles down
        // only miles is, and with no button down neither is.
        const bool both = IsDown(m_unitsStrip, kBoth);
        app::SetMiles(both || IsDown(m_unitsStrip, kMiles));
        app::SetKilometres(both || IsDown(m_unitsStrip, kKilometres));
    }
    if (m_quickStrip.GetSafeHwnd())
        app::SetQuickStart(IsDown(m_quickStrip, kQuickStart));
    if (m_volumeSlider.GetSafeHwnd()) {
        app::SetVolume(m_volumeSlider.GetPos());
        // Heard at once in a clip that is playing; with none open there is nothing to tell.
        CString command;
        // The slider's 0 to 100 becomes 0 to 1000: a volume of 70 sends "setaudio all volume to
        // 700".
        command.Format("setaudio all volume to %u", app::Volume() * kMediaVolumeScale);
        static_cast<void>(mciSendString(command, nullptr, 0, nullptr));
    }
    EndDialog(IDOK);
}

void CSettingsDialog::OnDefault()
{
    app::SetMiles(app::kDefaultMiles);
    app::SetKilometres(app::kDefaultKilometres);
    app::SetQuickStart(app::kDefaultQuickStart);
    app::SetVolume(app::kDefaultVolume);
    ShowSettings();
}
