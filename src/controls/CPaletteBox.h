#pragma once

// A row of equal colour swatches, one per entry of a run of a palette, across the whole width
// of the box. A click chooses the entry under it and tells the parent by a command carrying
// the box's id, whether or not anything could be chosen.

#include "framework/CWnd.h"

class CPaletteBox : public CWnd {
    DECLARE_DYNAMIC(CPaletteBox)

public:
    CPaletteBox() = default;
    // The palette belongs to the caller.
    ~CPaletteBox() override { m_palette = nullptr; }

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetPalette(HPALETTE palette);
    void SetRange(int first, int count);
    int GetSelected() const { return m_selected; }

    // The left and right edges of swatch `i` of `n` in a box `width` pixels wide: the spare
    // columns fall to the later swatches, and together the swatches cover the width exactly.
    static int SwatchLeft(int i, int n, int width);

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // The swatch under client column x, as painted; how many swatches a palette of `held`
    // entries shows.
    int SwatchAt(int x) const;
    int Shown(int held) const;

    HPALETTE m_palette = nullptr;
    int m_first = 0;
    int m_count = 256;
    int m_width = 0;
    int m_height = 0;
    UINT m_commandId = 0;
    int m_selected = -1;
};
