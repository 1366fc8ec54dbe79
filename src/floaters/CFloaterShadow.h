#pragma once

// One window's drop shadow on the map: two 6-pixel strips along its bottom and right edges,
// darkened in the map view's off-screen picture through a table, with the map pixels they
// covered saved so that hiding the shadow puts them back.

#include "controls/CDib.h"
#include "framework/CObject.h"

class CWnd;

class CFloaterShadow : public CObject {
public:
    explicit CFloaterShadow(HWND window)
        : m_hWnd(window)
    {
    }

    HWND GetWindow() const { return m_hWnd; }
    // Whether the strips are darkened on the map now, their pixels saved.
    bool IsShown() const { return m_shown; }
    // Saves the pixels beneath and darkens them; nothing when the shadow is shown already.
    void Show(const BYTE* table, BOOL invalidate, BOOL noUpdate);
    // Puts the saved pixels back; nothing when the shadow is not shown.
    void Hide(BOOL invalidate, BOOL noUpdate);
    // Forgets the saved pixels without touching the map (the map was redrawn beneath them).
    void Discard();

    // The shadow's width in pixels.
    static constexpr int kDepth = 6;

private:
    // The window's client rectangle in the map view's client coordinates; false when there is
    // no window, no map view or no map picture.
    bool Locate(RECT& r, CWnd*& view, CDib& buffer) const;
    static RECT BottomStrip(const RECT& r);
    static RECT RightStrip(const RECT& r);
    static void Save(CDib& strip, const CDib& buffer, const RECT& s);
    static void Repaint(CWnd* view, const RECT& r, BOOL invalidate, BOOL noUpdate);

    HWND m_hWnd;
    CDib m_rightStrip;
    CDib m_bottomStrip;
    bool m_shown = false;
};
