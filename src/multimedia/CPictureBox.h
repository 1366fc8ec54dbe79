#pragma once

// The child window that shows one picture: a bitmap file, or a FIF picture decoded at the
// box's size (and to its palette when it has one), painted unscaled, centred, stretched or
// fitted over a background of one colour.

#include "controls/CDib.h"
#include "framework/CWnd.h"

class CPictureBox : public CWnd {
    DECLARE_DYNAMIC(CPictureBox)

public:
    // The box's own style bits, the low 16 bits of its creation style.
    enum : DWORD {
        kTransparent = 0x0001, // never erases; invalidation goes to the parent beneath
        kScale = 0x0002, // drawn scaled to the client area
        kCentre = 0x0004, // centred (unscaled, or after fitting with kKeepProportions)
        kKeepProportions = 0x0008, // with kScale: the largest fit of the picture's proportions
    };

    CPictureBox() = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetPalette(HPALETTE palette) { m_palette = palette; }
    void SetBackColour(COLORREF colour) { m_backColour = colour; }
    // Loads the picture (an empty or null path empties it); the caller invalidates.
    void SetPicture(LPCSTR path);
    void Invalidate(LPCRECT rect = nullptr, BOOL erase = TRUE);

    const CDib& GetPicture() const { return m_picture; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void Placement(RECT& destination, RECT& source) const;

    CDib m_picture;
    HPALETTE m_palette = nullptr;
    COLORREF m_backColour = 0x02000000;
    DWORD m_flags = 0;
    int m_width = 0;
    int m_height = 0;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
};
