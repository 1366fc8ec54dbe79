#pragma once

// Shows and changes the distance units, quick start and the sound volume. The buttons and the
// slider are the edited state: Save alone stores them in the application (and the volume in
// whatever clip is open); Default puts the built-in values in place at once. The application
// writes them to the user's settings file when it saves its settings.

#include "controls/CPictureDialog.h"
#include "controls/CPictureMenu.h"
#include "controls/CPictureScrollbar.h"

class CSettingsDialog : public CPictureDialog {
    DECLARE_DYNAMIC(CSettingsDialog)

public:
    static constexpr UINT kTemplate = 11003;
    static constexpr UINT kMiles = 1017;
    static constexpr UINT kKilometres = 1018;
    static constexpr UINT kBoth = 1019;
    static constexpr UINT kSave = 1020;
    static constexpr UINT kDefault = 1021;
    static constexpr UINT kQuickStart = 1022;

    explicit CSettingsDialog(CWnd* pParent);
    ~CSettingsDialog() override;

    BOOL OnInitDialog() override;
    CPictureMenu& FileStrip() { return m_fileStrip; }
    CPictureMenu& UnitsStrip() { return m_unitsStrip; }
    CPictureMenu& QuickStrip() { return m_quickStrip; }
    CPictureScrollbar& VolumeSlider() { return m_volumeSlider; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSlider(WPARAM what, LPARAM value);
    DECLARE_MESSAGE_MAP()

private:
    void ShowSettings();
    void PressUnit(UINT id);
    void OnSave();
    void OnDefault();

    CPictureMenu m_fileStrip;
    CPictureMenu m_unitsStrip;
    CPictureMenu m_quickStrip;
    CPictureScrollbar m_volumeSlider;
};
