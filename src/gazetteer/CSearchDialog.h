#pragma once

// The free-text search over the database view the gazetteer made current last: the typed
// words become a query of the database's own query language, and the rows found for all of
// them together are listed with their feature symbols.

#include "controls/CDib.h"
#include "controls/CODListBox.h"
#include "controls/CPictureDialog.h"
#include "controls/CPictureLabel.h"
#include "controls/CPictureMenu.h"
#include "framework/CBrush.h"
#include "framework/CEdit.h"
#include "gazetteer/CCodeList.h"

#include <string>
#include <vector>

class CAtlasDataBase;

class CSearchDialog : public CPictureDialog {
    DECLARE_DYNAMIC(CSearchDialog)

public:
    static constexpr int kGoToPlace = 100;
    static constexpr int kBackToGazetteer = 101;

    static constexpr UINT kGoTo = 1018;
    static constexpr UINT kGazetteer = 1019;
    static constexpr UINT kPlaceList = 1020;
    static constexpr UINT kWordEdit = 1021;
    static constexpr UINT kSearch = 1037;
    // The search text is read into a buffer of this size, so one character less is used.
    static constexpr int kTextBuffer = 127;

    explicit CSearchDialog(CWnd* pParent);
    ~CSearchDialog() override;

    void SetDatabase(CAtlasDataBase* database) { m_database = database; }
    int GetSelectedRow() const { return m_chosenRow; }

    BOOL OnInitDialog() override;
    void DrawListItem(UINT controlId, LPDRAWITEMSTRUCT request) override;

    // The query for `text`: every word as an any-field test, joined by " and ".
    static CString BuildQuery(LPCSTR text);
    // The quoted words of `text`, split at runs of commas and spaces.
    static std::vector<std::string> NextWord(LPCSTR text);

    BOOL FillResults();
    BOOL ChooseRow(int row);
    void OnSearch();

    CEdit& WordEdit() { return m_wordEdit; }
    CODListBox& PlaceList() { return m_placeList; }
    CPictureLabel& PositionLabel() { return m_positionLabel; }
    CPictureLabel& CountLabel() { return m_countLabel; }

protected:
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnDestroy();
    void OnPlaceChanged();
    void OnPlaceDoubleClicked();
    void OnGoTo();
    void OnGazetteer();
    DECLARE_MESSAGE_MAP()

private:
    void CreateStrips();
    void CreateLabels();
    static void ShowNumber(CPictureLabel& label, long value);

    CEdit m_wordEdit;
    CODListBox m_placeList;
    CPictureMenu m_searchStrip;
    CPictureMenu m_actionStrip;
    CPictureLabel m_positionLabel;
    CPictureLabel m_countLabel;
    CBrush m_labelBrush;
    HFONT m_labelFont = nullptr;
    CAtlasDataBase* m_database = nullptr;
    int m_chosenRow = 0;
    bool m_nothingFound = false;
    CDib m_symbols;
    CCodeList m_features;
};
