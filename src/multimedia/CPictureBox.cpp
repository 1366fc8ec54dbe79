/*
 * Paints one picture in a child window, with the size OnSize stores driving both decoding and
 * layout. SetPicture loads the picture and records its dimensions, and Placement turns these, the
 * client size and the style flags into the rectangles OnPaint draws with. A FIF picture is decoded
 * at the stored size, so the window needs its size before SetPicture is called; a later resize
 * only lays the same bitmap out again.
 */
#include "multimedia/CPictureBox.h"

#include "framework/CPaintDC.h"
#include "multimedia/CFif32.h"

#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CPictureBox, CWnd)

BEGIN_MESSAGE_MAP(CPictureBox, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

bool IsFifName(LPCSTR path)
{
    // The length test keeps path + n - 4 inside the string for names shorter than the extension.
    const size_t n = std::strlen(path);
    return n >= 4 && lstrcmpi(path + n - 4, ".fif") == 0;
}

} // namespace

BOOL CPictureBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // Kept before the window is created because PreCreateWindow tests them during creation; they
    // are then masked out of the style passed on.
    m_flags = style & 0xFFFF;
    m_picture.Release();
    return CWnd::Create(
        nullptr, nullptr, style & ~(0xFFFFu | WS_HSCROLL | WS_VSCROLL), rect, parent, id);
}

BOOL CPictureBox::PreCreateWindow(CREATESTRUCT& cs)
{
    if (m_flags & kTransparent)
        cs.dwExStyle |= WS_EX_TRANSPARENT;
    return CWnd::PreCreateWindow(cs);
}

int CPictureBox::OnCreate(LPCREATESTRUCT cs)
{
    return CWnd::OnCreate(cs) == -1 ? -1 : 0;
}

void CPictureBox::SetPicture(LPCSTR path)
{
    CDib picture;
    if (path && *path) {
        if (IsFifName(path)) {
            CFif32 fif;
            fif.SetOutputSize(m_width, m_height, 0);
            if (m_palette) {
                fif.SetOutputSize(m_width, m_height, 8);
                fif.SetPaletteMode(1, 2, m_palette);
            }
            // An empty result leaves `picture` empty, so a failed decode clears the box rather
            // than keeping the old picture.
            const std::vector<BYTE> packed = fif.Decode(path);
            if (!packed.empty())
                picture = CDib(packed);
        } else {
            picture.Load(path);
        }
    }
    m_picture = picture;
    m_pictureWidth = m_picture.Width();
    m_pictureHeight = m_picture.Height();
}

void CPictureBox::Invalidate(LPCRECT rect, BOOL erase)
{
    if (!m_hWnd)
        return;
    CRect area;
    if (rect)
        area = *rect;
    else
        GetClientRect(area);
    CWnd* parent = GetParent();
    // The area is in this window's client coordinates and must be mapped to the parent's before
    // the parent can use it.
    if ((m_flags & kTransparent) && parent) {
        // The box shows what lies beneath it, so the parent repaints that part.
        MapWindowPoints(parent, area);
        parent->InvalidateRect(area, erase);
        return;
    }
    InvalidateRect(area, erase);
}

void CPictureBox::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    m_width = cx;
    m_height = cy;
    if (!m_picture.IsValid())
        return;
    // With neither flag the picture stays at the top-left, so a resize needs no repaint from here.
    if (m_flags & kScale)
        Invalidate(nullptr, FALSE);
    else if (m_flags & kCentre)
        Invalidate(nullptr, TRUE);
}

BOOL CPictureBox::OnEraseBkgnd(CDC* pDC)
{
    if (m_flags & kTransparent)
        return TRUE;
    CRect box;
    const int region = pDC->GetClipBox(box);
    if (region == ERROR)
        return FALSE;
    // With an empty clip region the whole client area is filled instead.
    if (region == NULLREGION)
        GetClientRect(box);
    HPALETTE previous = m_palette ? ::SelectPalette(pDC->m_hDC, m_palette, TRUE) : nullptr;
    if (m_palette)
        ::RealizePalette(pDC->m_hDC);
    pDC->FillSolidRect(box, m_backColour);
    // The DC gets its former palette back, as the caller goes on using it.
    if (previous)
        ::SelectPalette(pDC->m_hDC, previous, TRUE);
    return TRUE;
}

// Where the picture goes: fitted (at the top-left or centred), stretched, centred unscaled,
// or unscaled at the top-left cut at the box's edges.
void CPictureBox::Placement(RECT& destination, RECT& source) const
{
    const RECT client { 0, 0, m_width, m_height };
    source = { 0, 0, m_pictureWidth, m_pictureHeight };
    if ((m_flags & kScale) && (m_flags & kKeepProportions)) {
        int w = m_width, h = m_height;
        // Zero sizes would divide by zero; the destination then stays the whole client area.
        if (m_width > 0 && m_height > 0 && m_pictureWidth > 0 && m_pictureHeight > 0) {
            // A client of 400 x 300 and a picture of 800 x 200 give 1.33 <= 4, so the width rules:
            // h = 200 * 400 / 800 = 100, and centring moves it down by 100.
            if (static_cast<double>(m_width) / m_height
                <= static_cast<double>(m_pictureWidth) / m_pictureHeight)
                h = MulDiv(m_pictureHeight, m_width, m_pictureWidth);
            else
                w = MulDiv(m_pictureWidth, m_height, m_pictureHeight);
        }
        destination = { 0, 0, w, h };
        if (m_flags & kCentre)
            OffsetRect(&destination, (m_width - w) / 2, (m_height - h) / 2);
    } else if (m_flags & kScale) {
        destination = client;
    } else if (m_flags & kCentre) {
        destination = source;
        // The offsets turn negative for a picture larger than the box, which cuts it equally on
        // opposite sides.
        OffsetRect(&destination, (m_width - m_pictureWidth) / 2, (m_height - m_pictureHeight) / 2);
    } else {
        IntersectRect(&destination, &source, &client);
        source = destination;
    }
}

void CPictureBox::OnPaint()
{
    CPaintDC dc(this);
    // The paint DC is constructed before this test, so the update region is validated even without
    // a picture.
    if (!m_picture.IsValid())
        return;
    RECT destination {}, source {};
    Placement(destination, source);
    m_picture.Draw(&dc, &destination, &source);
}
