#pragma once

// Finds a place by scope (world, continent, country), kind of feature and the start of its
// name. The list shows the rows of the database view the choices name, each with its feature
// symbol; typing moves it to the first name that begins so. The host keeps the choices.

#include "controls/CDib.h"
#include "controls/CODListBox.h"
#include "controls/CPictureDialog.h"
#include "controls/CPictureMenu.h"
#include "framework/CComboBox.h"
#include "framework/CEdit.h"
#include "gazetteer/CCharMap.h"
#include "gazetteer/CCodeList.h"
#include "gazetteer/GazetteerState.h"

class CAtlasDataBase;

class CGazetteerDialog : public CPictureDialog {
    DECLARE_DYNAMIC(CGazetteerDialog)

public:
    // How the dialog ends besides IDOK and IDCANCEL.
    static constexpr int kGoToPlace = 100;
    static constexpr int kSwitchToSearch = 101;

    static constexpr UINT kNameEdit = 1003;
    static constexpr UINT kPlaceList = 1004;
    static constexpr UINT kGoTo = 1008;
    static constexpr UINT kSearch = 1009;
    static constexpr UINT kWorld = 1010;
    static constexpr UINT kContinent = 1011;
    static constexpr UINT kCountry = 1012;
    static constexpr UINT kFeatureBox = 1020;
    static constexpr UINT kRegionBox = 1021;

    explicit CGazetteerDialog(CWnd* pParent);
    ~CGazetteerDialog() override;

    void SetDatabase(CAtlasDataBase* database) { m_database = database; }
    void SetState(int scope, int featureIndex, int regionIndex, int placeRow);
    void GetState(int& scope, int& featureIndex, int& regionIndex, int& placeRow) const;
    int GetSelectedRow() const { return m_state.placeRow; }

    BOOL OnInitDialog() override;
    void DrawListItem(UINT controlId, LPDRAWITEMSTRUCT request) override;

    BOOL FillFeatures();
    BOOL FillRegions();
    BOOL FillPlaces();
    CString GetFeatureCode() const;
    CString GetRegionCode() const;
    void DrawSymbol(CDC* pDC, int x, int y, BOOL selected, LPCSTR placeKey) const;

    CComboBox& FeatureBox() { return m_featureBox; }
    CComboBox& RegionBox() { return m_regionBox; }
    CEdit& NameEdit() { return m_nameEdit; }
    CODListBox& PlaceList() { return m_placeList; }
    CPictureMenu& ScopeStrip() { return m_scopeStrip; }
    CPictureMenu& ActionStrip() { return m_actionStrip; }

protected:
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT request);
    void OnDestroy();
    void OnWorld();
    void OnContinent();
    void OnCountry();
    void OnFeatureChanged();
    void OnRegionChanged();
    void OnNameChanged();
    void OnPlaceChanged();
    void OnPlaceDoubleClicked();
    void OnGoTo();
    void OnSearch();
    DECLARE_MESSAGE_MAP()

private:
    bool IsChecked(UINT scopeButton) const;
    void ChooseScope(int scope);
    void CreateRegionBox();
    void PlaceControls();
    void CreatePlaceList();
    void CreateActionStrip();
    void CreateScopeStrip();
    void LoadDataFiles();
    static BOOL Fill(CComboBox& box, const CCodeList* list);
    // The code at the box's selection, or `fallback` when there is none in the list.
    static CString CodeAt(const CComboBox& box, const CCodeList& list, LPCSTR fallback);

    CComboBox m_featureBox;
    CEdit m_nameEdit;
    CODListBox m_placeList;
    CComboBox m_regionBox;
    CPictureMenu m_actionStrip;
    CPictureMenu m_scopeStrip;
    CAtlasDataBase* m_database = nullptr;
    CDib m_symbols;
    CCodeList m_features;
    CCodeList m_countries;
    CCodeList m_continents;
    CCharMap m_charMap;
    GazetteerState m_state;
};
