/*
 * Plays a video clip inside a child window through MCI, with an optional caption shown while the
 * clip stands at its start. m_device names the open device, and an empty name means none, which
 * most methods test first. The window should exist before Open, since display, signals and
 * placement are set up only then. Playing is asynchronous: Play and the double-click set
 * m_playing, and the notification handler clears it when the clip ends or is interrupted. Signals,
 * seeks and rewinds all report through PositionChanged.
 */
#include "multimedia/CVideoBox.h"

#include "framework/CPaintDC.h"
#include "multimedia/MciCommands.h"

#include <algorithm>

using namespace multimedia;

IMPLEMENT_DYNAMIC(CVideoBox, CWnd)

BEGIN_MESSAGE_MAP(CVideoBox, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(MM_MCINOTIFY, OnMciNotify)
ON_MESSAGE(MM_MCISIGNAL, OnMciSignal)
END_MESSAGE_MAP()

CVideoBox::~CVideoBox()
{
    // The device goes first, while the window it displays in still exists.
    if (!m_device.IsEmpty() && MciClose(m_device))
        m_device.Empty();
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

BOOL CVideoBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

int CVideoBox::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    m_stretch = (cs->style & kStretch) != 0;
    m_centre = (cs->style & kCentre) != 0;
    return 0;
}

void CVideoBox::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    m_width = cx;
    m_height = cy;
}

void CVideoBox::Open(LPCSTR path)
{
    if (!m_device.IsEmpty() && MciClose(m_device))
        m_device.Empty();
    m_device = MciOpen(path);
    if (m_device.IsEmpty())
        return;
    // Without a window the clip still opens and takes the palette, but gets no display window,
    // signals or placement.
    const bool window = m_hWnd && ::IsWindow(m_hWnd);
    if (window)
        MciWindow(m_device, m_hWnd);
    if (m_palette)
        MciSetVideoPalette(m_device, m_palette);
    if (!window)
        return;
    // A position at every step of the clip's time base, so a position bar follows it.
    MciSignal(m_device, m_hWnd, 1);
    // Uses the client size last recorded by OnSize, so the box should have its size before Open.
    if (m_stretch)
        MciPutDestination(m_device, RECT { 0, 0, m_width, m_height });
    else if (m_centre)
        Centre();
}

// A clip larger than the box shows its middle at full size; a smaller one sits in the middle.
void CVideoBox::Centre()
{
    RECT source {};
    if (!MciGetSourceRect(m_device, source))
        return;
    // Right and bottom are taken as width and height, which relies on the source rectangle
    // starting at 0, 0.
    const int sw = source.right;
    const int sh = source.bottom;
    // Each direction is handled separately. For a 640 by 120 clip in a 320 by 240 box, the source
    // moves right 160, to columns 160 to 480, and the destination moves down 60, to rows 60 to
    // 180.
    RECT s { 0, 0, std::min(m_width, sw), std::min(m_height, sh) };
    RECT d = s;
    if (sw > m_width)
        OffsetRect(&s, (sw - m_width) / 2, 0);
    else
        OffsetRect(&d, (m_width - sw) / 2, 0);
    if (sh > m_height)
        OffsetRect(&s, 0, (sh - m_height) / 2);
    else
        OffsetRect(&d, 0, (m_height - sh) / 2);
    // The source is cut only once the destination has been accepted, as the two belong together.
    if (MciPutDestination(m_device, d))
        MciPutSource(m_device, s);
}

void CVideoBox::SetPalette(HPALETTE palette)
{
    // Kept even with no clip open, so that the next Open applies it.
    m_palette = palette;
    if (!m_device.IsEmpty())
        MciSetVideoPalette(m_device, palette);
}

void CVideoBox::Play(UINT flags)
{
    if (!m_device.IsEmpty() && MciPlay(m_device, m_hWnd, flags))
        m_playing = TRUE;
}

void CVideoBox::Stop()
{
    // m_playing is left alone here; OnMciNotify clears it when the abort notice arrives.
    if (!m_device.IsEmpty())
        MciStop(m_device);
}

void CVideoBox::Rewind()
{
    if (!m_device.IsEmpty() && MciSeekToStart(m_device))
        PositionChanged(0);
    // The caption depends on the position being 0, so returning to the start has to repaint it.
    if (!m_caption.IsEmpty())
        InvalidateCaption();
}

void CVideoBox::SeekTo(DWORD position)
{
    if (!m_device.IsEmpty() && MciSeekTo(m_device, position))
        PositionChanged(position);
    if (position == 0 && !m_caption.IsEmpty())
        InvalidateCaption();
}

DWORD CVideoBox::GetLength() const
{
    return m_device.IsEmpty() ? 0 : MciGetLength(m_device);
}

DWORD CVideoBox::GetPosition() const
{
    return m_device.IsEmpty() ? 0 : MciGetPosition(m_device);
}

void CVideoBox::SetVolume(UINT volume)
{
    if (!m_device.IsEmpty())
        MciSetVolume(m_device, volume);
}

// Does nothing at this level; it is the point where position reports arrive.
void CVideoBox::PositionChanged(DWORD)
{
}

void CVideoBox::InvalidateCaption()
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        InvalidateRect(nullptr, FALSE);
}

void CVideoBox::OnPaint()
{
    CPaintDC dc(this);
    if (!m_device.IsEmpty()) {
        MciRealize(m_device);
        // The frame is drawn before the caption, which would otherwise be covered by it.
        MciUpdate(m_device, dc.GetSafeHdc(), dc.m_ps.rcPaint);
    }
    // GetPosition also gives 0 when no clip is open, so the caption shows then too.
    if (!m_caption.IsEmpty() && GetPosition() == 0)
        DrawCaption(dc.GetSafeHdc());
}

// The caption sits 8 pixels above the bottom edge, word-wrapped and centred.
void CVideoBox::DrawCaption(HDC dc)
{
    HGDIOBJ oldFont = m_font ? SelectObject(dc, m_font) : nullptr;
    RECT client { 0, 0, m_width, m_height };
    if (!IsRectEmpty(&client)) {
        RECT measured = client;
        // DT_CALCRECT measures without drawing and alters the rectangle, hence the copy. With a
        // box 240 high and text 32 high, the caption starts at 200 and ends at 232.
        const int h
            = ::DrawText(dc, m_caption, -1, &measured, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
        if (h != 0) {
            RECT place { 0, m_height - h - 8, m_width, m_height };
            ::DrawText(dc, m_caption, -1, &place, DT_WORDBREAK | DT_CENTER);
        }
    }
    if (oldFont)
        SelectObject(dc, oldFont);
}

void CVideoBox::OnLButtonDblClk(UINT, CPoint)
{
    if (m_device.IsEmpty())
        return;
    // A double-click switches between playing and stopped; after a stop, playing again continues
    // without a rewind.
    if (m_playing)
        MciStop(m_device);
    else if (MciPlay(m_device, m_hWnd, 0))
        m_playing = TRUE;
}

LRESULT CVideoBox::OnMciNotify(WPARAM code, LPARAM)
{
    // Success means the clip ran to its end, so it returns to the start and the caption can
    // reappear. The other codes only clear the flag and leave the position as it is.
    if (code == MCI_NOTIFY_SUCCESSFUL) {
        Rewind();
        m_playing = FALSE;
    } else if (code == MCI_NOTIFY_SUPERSEDED || code == MCI_NOTIFY_ABORTED
        || code == MCI_NOTIFY_FAILURE) {
        m_playing = FALSE;
    }
    return 0;
}

LRESULT CVideoBox::OnMciSignal(WPARAM, LPARAM position)
{
    // Position 0 is where the caption becomes visible, so the repaint is requested on that signal
    // alone.
    if (position == 0 && !m_caption.IsEmpty())
        InvalidateCaption();
    PositionChanged(static_cast<DWORD>(position));
    return 0;
}
