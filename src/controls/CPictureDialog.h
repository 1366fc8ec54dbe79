#pragma once

// The base of every dialog of the program: no frame of its own, a face picture as its whole
// background and size, a placement rule inside its owner, a top strip to drag it by, a close
// corner, a drop shadow on the map, and owner-drawn list rows in the program's colours.

#include "controls/CDib.h"
#include "framework/CBrush.h"
#include "framework/CDialog.h"

class CPictureDialog : public CDialog {
    DECLARE_DYNAMIC(CPictureDialog)

public:
    // Placement bits: which edges of the owner the dialog keeps to.
    static constexpr int kPlaceLeft = 1;
    static constexpr int kPlaceTop = 2;
    static constexpr int kPlaceRight = 4;
    static constexpr int kPlaceBottom = 8;

    CPictureDialog(UINT nIDTemplate, CWnd* pParent);
    ~CPictureDialog() override = default;

    void SetPlacement(int x, int y, int flags);
    void PlaceDialog();
    void SizeTo(int cx, int cy);
    void MoveBy(int dx, int dy);
    const CDib& GetFace() const { return m_face; }

    BOOL OnInitDialog() override;
    void OnSetFont(CFont* pFont) override;
    void OnOK() override;
    void OnCancel() override;
    // Draws the content of one row of an owner-drawn list box of the dialog.
    virtual void DrawListItem(UINT controlId, LPDRAWITEMSTRUCT request);

    // The horizontal (or vertical) position the placement rule gives a dialog of size `size`
    // in an owner area of size `area`.
    static int PlacedPosition(int requested, int size, int area, bool nearEdge, bool farEdge);

protected:
    void OnPaint();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT request);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT request);
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    void DrawListRequest(LPDRAWITEMSTRUCT request);

    CDib m_face;
    CDib m_scrollPicture;
    int m_placeX = CW_USEDEFAULT;
    int m_placeY = CW_USEDEFAULT;
    int m_placeFlags = 0;
    HFONT m_hFont = nullptr;
    int m_width = 0;
    int m_height = 0;
    BOOL m_dragStrip = TRUE;
    BOOL m_hasShadow = TRUE;
    int m_pressX = 0;
    int m_pressY = 0;
    BOOL m_dragging = FALSE;
    CBrush m_lightBrush;
    CBrush m_midBrush;
    CBrush m_darkBrush;
};
