#pragma once

// Recolours the map: the sea and every feature class of the chosen layer are listed with their
// colour, and a click in the full palette or in the ramp of thirteen shades below it gives the
// selected row that colour. A class keeps the colour the map data gave it a meaning for: its
// fill, else its line, else both. Default gives back the map data's colours and a light blue
// sea; the choice is saved to and loaded from colour settings files.

#include "controls/CPaletteBox.h"
#include "dialogs/CFeatureListDialog.h"
#include "dialogs/ColoursState.h"
#include "framework/CDWordArray.h"

class CColoursDialog : public CFeatureListDialog {
    DECLARE_DYNAMIC(CColoursDialog)

public:
    static constexpr UINT kTemplate = 11002;
    static constexpr UINT kClassList = 1011;
    static constexpr UINT kLoad = 1012;
    static constexpr UINT kSave = 1013;
    static constexpr UINT kDefault = 1014;
    static constexpr UINT kApply = 1015;
    static constexpr UINT kFullPalette = 1016;
    static constexpr UINT kRampPalette = 1017;
    static constexpr UINT kLayerBox = 1018;
    static constexpr UINT kLiveSwitch = 1019;
    // The number of the sea's row and line.
    static constexpr int kOcean = -1;
    // The palette's colour ramps: fifteen of thirteen shades from entry 10.
    static constexpr int kFirstRampEntry = 10;
    static constexpr int kRampLength = 13;
    static constexpr int kRampEntries = 195;
    static constexpr COLORREF kDefaultSea = PALETTERGB(114, 178, 229);

    enum class Kind { Fill, Line, Both, Ocean };

    explicit CColoursDialog(CWnd* parent);
    ~CColoursDialog() override;

    void SetState(const ColoursState& state);
    ColoursState GetState() const;

    BOOL OnInitDialog() override;
    void DrawListItem(UINT controlId, LPDRAWITEMSTRUCT request) override;

    Kind KindOf(int cls) const;
    // The class a row stands for: kOcean for the sea's row.
    int ClassOfRow(int row) const;
    COLORREF GetColourOf(int row) const;
    CString GetNameOf(int row) const;
    void SetColourOf(int cls, COLORREF colour);
    void PickColour(int row, int paletteIndex);
    // The first entry of the ramp that holds palette entry `index`.
    static int RampStartOf(int index);

    CPaletteBox& FullPalette() { return m_fullPalette; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int LeadingRows(int layer) const override { return layer == -1 ? 1 : 0; }

    void ReadMap() override;
    void ApplyEdited() override { ApplyAll(m_colours, m_ocean); }
    void ApplyInitial() override { ApplyAll(m_initial, m_initialOcean); }
    void OnDefault() override;
    void OnSaveFile() override;
    void OnLoadFile() override;

private:
    void CreatePalettes();
    void ApplyAll(const CDWordArray& colours, COLORREF ocean);
    void WriteToMap(int cls, COLORREF colour);
    COLORREF ReadFromMap(int cls) const;
    void OnFullPalette();
    void OnRampPalette();
    CString OceanName() const;

    CPaletteBox m_fullPalette;
    CPaletteBox m_rampPalette;
    CDWordArray m_colours;
    CDWordArray m_initial;
    COLORREF m_ocean = 0;
    COLORREF m_initialOcean = 0;
    int m_rampStart = 0;
};
