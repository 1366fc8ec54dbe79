/*
 * Darkens two strips of the map view's off-screen picture and later restores them from saved
 * pixels. Show and Hide both begin with Locate, which works out the window's place on the map
 * anew; the place where a shadow was drawn is not stored. So a shadow has to be hidden before its
 * window moves or changes size, or the old pixels would land in the wrong place. The shown flag
 * keeps darkened pixels from being saved as if they were the map.
 */
#include "floaters/CFloaterShadow.h"

#include "app/AppAccess.h"
#include "framework/CWnd.h"

bool CFloaterShadow::Locate(RECT& r, CWnd*& view, CDib& buffer) const
{
    ::GdiFlush();
    view = app::GetMapView();
    if (!m_hWnd || !::IsWindow(m_hWnd) || !view || !view->m_hWnd)
        return false;
    buffer = app::GetMapBuffer();
    if (!buffer.IsValid())
        return false;
    ::GetClientRect(m_hWnd, &r);
    ::MapWindowPoints(m_hWnd, view->m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return true;
}

RECT CFloaterShadow::BottomStrip(const RECT& r)
{
    // A window covering 100,50 to 300,200 gets the strip 106,200 to 300,206.
    return { r.left + kDepth, r.bottom, r.right, r.bottom + kDepth };
}

RECT CFloaterShadow::RightStrip(const RECT& r)
{
    // For the same window this is 300,56 to 306,206. It takes the corner square, so the two strips
    // do not overlap and no pixel is darkened twice.
    return { r.right, r.top + kDepth, r.right + kDepth, r.bottom + kDepth };
}

void CFloaterShadow::Save(CDib& strip, const CDib& buffer, const RECT& s)
{
    // During a drag the strips keep their size, so the saved pictures are reused.
    if (strip.IsValid() && strip.Width() == s.right - s.left
        && strip.Height() == s.bottom - s.top) {
        const RECT origin { 0, 0, strip.Width(), strip.Height() };
        strip.CopyFrom(buffer, &origin, &s);
        return;
    }
    strip = buffer.Cut(&s);
}

void CFloaterShadow::Repaint(CWnd* view, const RECT& r, BOOL invalidate, BOOL noUpdate)
{
    if (!invalidate)
        return;
    // One rectangle the size of the window, shifted by the shadow's depth, covers both strips.
    RECT moved = r;
    ::OffsetRect(&moved, kDepth, kDepth);
    view->InvalidateRect(&moved, FALSE);
    if (!noUpdate)
        view->UpdateWindow();
}

void CFloaterShadow::Show(const BYTE* table, BOOL invalidate, BOOL noUpdate)
{
    RECT r {};
    CWnd* view = nullptr;
    CDib buffer;
    if (m_shown || !Locate(r, view, buffer))
        return;
    m_shown = true;
    if (r.right - r.left > kDepth) {
        const RECT s = BottomStrip(r);
        Save(m_bottomStrip, buffer, s);
        buffer.Remap(table, &s);
    }
    if (r.bottom - r.top > kDepth) {
        const RECT s = RightStrip(r);
        Save(m_rightStrip, buffer, s);
        buffer.Remap(table, &s);
    }
    Repaint(view, r, invalidate, noUpdate);
}

void CFloaterShadow::Hide(BOOL invalidate, BOOL noUpdate)
{
    RECT r {};
    CWnd* view = nullptr;
    CDib buffer;
    if (!m_shown || !Locate(r, view, buffer))
        return;
    m_shown = false;
    if (r.right - r.left > kDepth && m_bottomStrip.IsValid()) {
        const RECT s = BottomStrip(r);
        buffer.CopyFrom(m_bottomStrip, &s);
    }
    if (r.bottom - r.top > kDepth && m_rightStrip.IsValid()) {
        const RECT s = RightStrip(r);
        buffer.CopyFrom(m_rightStrip, &s);
    }
    Repaint(view, r, invalidate, noUpdate);
}

void CFloaterShadow::Discard()
{
    m_shown = false;
    m_rightStrip.Release();
    m_bottomStrip.Release();
}
