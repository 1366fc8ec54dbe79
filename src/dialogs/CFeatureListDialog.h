#pragma once

// What the layer and colour dialogs share: a layer box offering "All Features" and the map's
// layers, a list of the feature classes of the chosen layer, a strip of Save, Load, Default
// and Apply buttons, and a check box that applies each change to the map at once. The dialog
// edits copies; the map changes at once while the box is checked and otherwise on Apply, and
// Esc puts back what the map showed at opening.

#include "controls/CODListBox.h"
#include "controls/CPictureDialog.h"
#include "controls/CPictureMenu.h"
#include "framework/CComboBox.h"
#include "framework/CWordArray.h"

#include <functional>

class CFeatureMap;

class CFeatureListDialog : public CPictureDialog {
    DECLARE_DYNAMIC(CFeatureListDialog)

public:
    // The identifiers of one dialog's controls, and where its layer box stands.
    struct Controls {
        UINT classList;
        UINT layerBox;
        UINT liveSwitch;
        UINT save;
        UINT load;
        UINT defaults;
        UINT apply;
        int layerBoxX;
        RECT classListRect;
        LPCSTR stripPicture; // in the graphics folder
    };
    // The remembered rows and layer between openings.
    struct Rows {
        int topRow = 0;
        int selectedRow = 0;
        int layer = -1;
    };

    CFeatureListDialog(UINT templateId, CWnd* parent, const Controls& controls);
    ~CFeatureListDialog() override = default;

    // The map is not owned and may be null: the lists are then empty and nothing is changed.
    void SetMap(CFeatureMap* map) { m_map = map; }
    CFeatureMap* GetMap() const { return m_map; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    CComboBox& LayerBox() { return m_layerBox; }
    CODListBox& ClassList() { return m_classList; }
    CPictureMenu& ButtonStrip() { return m_buttonStrip; }
    BOOL IsLive() const;
    // The class a row of rowClass stands for; any other value is taken as a class as it is.
    int ClassOfListedRow(int row) const;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // The rows the list shows before the classes of a layer.
    virtual int LeadingRows(int layer) const;
    // Reads the map's present state into the edited and the initial copies.
    virtual void ReadMap() = 0;
    virtual void ApplyEdited() = 0;
    virtual void ApplyInitial() = 0;
    virtual void OnDefault() = 0;
    virtual void OnSaveFile() = 0;
    virtual void OnLoadFile() = 0;

    void SetFilter(int layer);
    void RedrawMap();
    void RepaintRow(int row);
    void RepaintList();
    // After the whole choice changed (Default, a file loaded): the list shows it, and the map
    // too while the live switch is on.
    void ShowWholeChoice();
    // A row of the class list: its mark drawn by `mark` at the row's left, its name after it.
    static void DrawRow(LPDRAWITEMSTRUCT request, const CString& name,
        const std::function<void(HDC, const RECT&)>& mark);
    int ObjectCount() const;
    // Asks for a file to save to or to load; false when the user cancels or names none.
    bool AskPath(bool save, LPCSTR extension, LPCSTR filter, CString& path);

    Rows m_rows;

private:
    void CreateClassList();
    void CreateButtonStrip();
    void PlaceLayerBoxAndSwitch();
    void FillLayerBox();
    void OnLayerChanged();
    void OnLiveSwitch();

    Controls m_controls;
    CFeatureMap* m_map = nullptr;
    CComboBox m_layerBox;
    CODListBox m_classList;
    CPictureMenu m_buttonStrip;
    CWordArray m_rowClass;
};
