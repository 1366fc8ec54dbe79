#pragma once

// Switches the map's feature classes on and off: each class of the chosen layer is listed with
// a tick (shown) or a cross (hidden), a double click turns it round, Default shows them all,
// and the choice is saved to and loaded from layer settings files.

#include "dialogs/CFeatureListDialog.h"
#include "dialogs/LayersState.h"

class CLayersDialog : public CFeatureListDialog {
    DECLARE_DYNAMIC(CLayersDialog)

public:
    static constexpr UINT kTemplate = 11001;
    static constexpr UINT kClassList = 1000;
    static constexpr UINT kLayerBox = 1001;
    static constexpr UINT kLoad = 1007;
    static constexpr UINT kSave = 1008;
    static constexpr UINT kDefault = 1009;
    static constexpr UINT kApply = 1010;
    static constexpr UINT kLiveSwitch = 1040;
    static constexpr UINT kTickIcon = 136;
    static constexpr UINT kCrossIcon = 137;

    explicit CLayersDialog(CWnd* parent);
    ~CLayersDialog() override;

    void SetState(const LayersState& state);
    LayersState GetState() const;

    // 1 when the row's class is shown in the edited choice, else 0.
    int GetStateOf(int row) const;
    void SetStateOf(int row, int value);

    void DrawListItem(UINT controlId, LPDRAWITEMSTRUCT request) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void ReadMap() override;
    void ApplyEdited() override { ApplyAll(m_visible); }
    void ApplyInitial() override { ApplyAll(m_initial); }
    void OnDefault() override;
    void OnSaveFile() override;
    void OnLoadFile() override;

private:
    void ApplyAll(const CWordArray& visible);
    void OnRowDoubleClicked();

    CWordArray m_visible;
    CWordArray m_initial;
    HICON m_tickIcon = nullptr;
    HICON m_crossIcon = nullptr;
};
