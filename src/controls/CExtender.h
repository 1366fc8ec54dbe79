#pragma once

// A bordered pop-up that shows a list row in full when the row is wider than the list: it
// lies exactly over the row (one pixel larger on every side), the list's parent draws the row
// into it, and clicks on it act on the list beneath.

#include "framework/CWnd.h"

class CODListBox;

class CExtender : public CWnd {
    DECLARE_DYNAMIC(CExtender)

public:
    // The platform makes a pop-up's owner the top-level window, so the list is told here.
    explicit CExtender(CODListBox* list)
        : m_list(list)
    {
    }

    // Shows row i over the list when the parent measures it wider than the list.
    void ShowRow(int i);
    // After the row under the cursor may have changed: repaints, or moves to the new row.
    void RefreshRow();
    int GetRow() const { return m_row; }

protected:
    void OnMouseMove(UINT flags, CPoint point);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CODListBox* List() const;
    void Hide();
    bool ForwardToList(UINT message, UINT flags, CPoint point);

    CODListBox* m_list;
    int m_row = 0;
};
