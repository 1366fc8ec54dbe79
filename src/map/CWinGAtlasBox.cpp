#include "map/CWinGAtlasBox.h"

#include "app/AppAccess.h"
#include "framework/Afx.h"
#include "framework/CPaintDC.h"
#include "map/CMapLayer.h"
#include "multimedia/MciCommands.h"

namespace {

// Cursor resources in the order of the view's cursor kinds (the arrow is the system's).
constexpr UINT kCursorResources[] = { 162, 104, 160, 161, 158, 159 };

// The title sound plays from its start and tells `window` when it ends.
BOOL PlayFromStart(const CString& device, HWND window)
{
    return multimedia::MciSend("set " + device + " time format milliseconds", nullptr)
        && multimedia::MciSend("play " + device + " from 0", window);
}

double StepFraction(int step)
{
    switch (step) {
    case CWinGAtlasBox::kWholeView:
        return 1.0;
    case CWinGAtlasBox::kHalfView:
        return 0.5;
    case CWinGAtlasBox::kQuarterView:
        return 0.25;
    default:
        return 0.0;
    }
}

bool GoesNorth(int d)
{
    return d == CWinGAtlasBox::kNorth || d == CWinGAtlasBox::kNorthEast
        || d == CWinGAtlasBox::kNorthWest;
}
bool GoesSouth(int d)
{
    return d == CWinGAtlasBox::kSouthEast || d == CWinGAtlasBox::kSouth
        || d == CWinGAtlasBox::kSouthWest;
}
bool GoesEast(int d)
{
    return d == CWinGAtlasBox::kNorthEast || d == CWinGAtlasBox::kEast
        || d == CWinGAtlasBox::kSouthEast;
}
bool GoesWest(int d)
{
    return d == CWinGAtlasBox::kSouthWest || d == CWinGAtlasBox::kWest
        || d == CWinGAtlasBox::kNorthWest;
}

// The pan step the modifier keys held give: Shift a whole view, Ctrl a quarter, else half.
int HeldStep()
{
    if (::GetKeyState(VK_SHIFT) < 0)
        return CWinGAtlasBox::kWholeView;
    if (::GetKeyState(VK_CONTROL) < 0)
        return CWinGAtlasBox::kQuarterView;
    return CWinGAtlasBox::kHalfView;
}

} // namespace

BEGIN_MESSAGE_MAP(CWinGAtlasBox, CAtlasBox)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDBLCLK()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_MESSAGE(MM_MCINOTIFY, OnMciNotify)
END_MESSAGE_MAP()

CWinGAtlasBox::CWinGAtlasBox()
{
    const HINSTANCE resources = AfxGetResourceHandle();
    for (int i = 0; i < kArrowCursor; ++i)
        m_cursors[i] = ::LoadCursor(resources, MAKEINTRESOURCE(kCursorResources[i]));
    m_cursors[kArrowCursor] = ::LoadCursor(nullptr, IDC_ARROW);
}

CWinGAtlasBox::~CWinGAtlasBox()
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

int CWinGAtlasBox::OnCreate(LPCREATESTRUCT cs)
{
    if (CAtlasBox::OnCreate(cs) == -1)
        return -1;
    StartTitle();
    app::SetMapView(this);
    m_bufferDC = ::WinGCreateDC();
    if (m_bufferDC)
        SetDrawTarget(m_bufferDC);
    EnableToolTips(TRUE);
    return 0;
}

// The title stays while its sound plays; without a sound, five seconds or a double click.
void CWinGAtlasBox::StartTitle()
{
    if (!m_title.Load(app::GetGraphicPath() + "title.bmp") || !m_title.IsValid())
        return;
    m_titleSound = multimedia::MciOpen(app::GetGraphicPath() + "title.wav");
    if (!m_titleSound.IsEmpty() && PlayFromStart(m_titleSound, m_hWnd))
        return;
    m_titleTimer = SetTimer(kTitleTimer, kTitleMilliseconds, nullptr);
    if (!m_titleTimer)
        m_title.Release();
}

// Closing a sound that still plays waits for the audio device; the map goes to the screen
// first and the sound is closed a moment later.
void CWinGAtlasBox::DismissTitle()
{
    m_title.Release();
    if (m_titleTimer) {
        KillTimer(kTitleTimer);
        m_titleTimer = 0;
    }
    if (!m_titleSound.IsEmpty())
        SetTimer(kSoundTimer, kSoundCloseMilliseconds, nullptr);
}

void CWinGAtlasBox::CloseTitleSound()
{
    KillTimer(kSoundTimer);
    if (!m_titleSound.IsEmpty()) {
        multimedia::MciClose(m_titleSound);
        m_titleSound.Empty();
    }
}

LRESULT CWinGAtlasBox::OnMciNotify(WPARAM flags, LPARAM)
{
    if (flags == MCI_NOTIFY_SUCCESSFUL && IsTitleShown()) {
        DismissTitle();
        Invalidate(TRUE);
    }
    return 0;
}

void CWinGAtlasBox::OnSize(UINT type, int cx, int cy)
{
    CAtlasBox::OnSize(type, cx, cy);
    if (type != SIZE_RESTORED && type != SIZE_MAXIMIZED)
        return;
    m_bufferWidth = cx;
    m_bufferHeight = cy;
    // A view squeezed to nothing keeps the picture it had.
    if (cx <= 0 || cy <= 0)
        return;
    DropBuffer();
    MakeBuffer();
    app::SetMapBuffer(m_buffer);
    RefreshMap(FALSE);
}

void CWinGAtlasBox::DropBuffer()
{
    if (m_bufferBitmap) {
        ::SelectObject(m_bufferDC, m_previousBitmap);
        ::DeleteObject(m_bufferBitmap);
        m_bufferBitmap = nullptr;
        m_previousBitmap = nullptr;
    }
    m_buffer.Release();
    app::SetMapBuffer(CDib());
}

void CWinGAtlasBox::MakeBuffer()
{
    if (!m_bufferDC || m_bufferBitmap)
        return;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } format {};
    auto* info = reinterpret_cast<BITMAPINFO*>(&format);
    if (!::WinGRecommendDIBFormat(info))
        return;
    format.header.biWidth = m_bufferWidth;
    format.header.biHeight = m_bufferHeight; // bottom-up rows
    format.header.biBitCount = 8;
    format.header.biPlanes = 1;
    m_bufferBitmap = ::WinGCreateBitmap(m_bufferDC, info, nullptr);
    if (!m_bufferBitmap)
        return;
    m_previousBitmap = ::SelectObject(m_bufferDC, m_bufferBitmap);
    SetColourTable();
    void* bits = ::WinGGetDIBPointer(m_bufferBitmap, info);
    if (bits)
        m_buffer.CreateOver(&format.header, bits, app::GetAppPalette());
}

void CWinGAtlasBox::SetColourTable()
{
    HPALETTE palette = app::GetAppPalette();
    if (!palette)
        return;
    PALETTEENTRY entries[256] {};
    const UINT count = ::GetPaletteEntries(palette, 0, 256, entries);
    RGBQUAD colours[256] {};
    for (UINT i = 0; i < count; ++i)
        colours[i] = RGBQUAD { entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0 };
    ::WinGSetDIBColorTable(m_bufferDC, 0, count, colours);
}

void CWinGAtlasBox::OnPaint()
{
    CPaintDC dc(this);
    if (IsTitleShown()) {
        const CRect whole(0, 0, m_bufferWidth, m_bufferHeight);
        m_title.Draw(&dc, &whole);
        return;
    }
    if (!m_bufferBitmap)
        return;
    const RECT& r = dc.m_ps.rcPaint;
    HPALETTE previous = nullptr;
    if (HPALETTE palette = app::GetAppPalette()) {
        previous = ::SelectPalette(dc, palette, TRUE);
        ::RealizePalette(dc);
    }
    ::WinGBitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, m_bufferDC, r.left, r.top);
    ::GdiFlush();
    if (previous)
        ::SelectPalette(dc, previous, TRUE);
}

BOOL CWinGAtlasBox::OnEraseBkgnd(CDC* dc)
{
    if (m_bufferDC)
        return TRUE;
    return CAtlasBox::OnEraseBkgnd(dc);
}

void CWinGAtlasBox::OnDestroy()
{
    CAtlasBox::OnDestroy();
    DropBuffer();
    if (m_bufferDC) {
        ::DeleteDC(m_bufferDC);
        m_bufferDC = nullptr;
    }
    DismissTitle();
    CloseTitleSound();
    if (m_autoPanTimer) {
        KillTimer(kPanTimer);
        m_autoPanTimer = 0;
    }
    m_autoPan = false;
    // The application must not keep answering with a view that is gone.
    if (app::GetMapView() == this)
        app::SetMapView(nullptr);
}

void CWinGAtlasBox::RefreshMap(BOOL quiet)
{
    m_quietRedraw = quiet != FALSE;
    RefreshLegendFloater();
    Redraw();
}

void CWinGAtlasBox::SetBusySign(bool on)
{
    if (auto* host = dynamic_cast<CMapLayer*>(GetParent()))
        host->SetBusySign(on);
}

void CWinGAtlasBox::OnDrawNotify(int code, int left, int top, int right, int bottom)
{
    const CRect done(left, top, right, bottom);
    switch (code) {
    case 0:
        app::DiscardShadows();
        SetBusySign(true);
        UpdateFloaters();
        break;
    case 2:
        app::HideAllShadows(FALSE);
        app::DiscardShadows();
        break;
    case 3:
        app::HideAllShadows(FALSE);
        app::ShowAllShadows(FALSE);
        break;
    case 4:
        RefreshLegendFloater();
        if (!m_quietRedraw) {
            InvalidateRect(&done, FALSE);
            UpdateWindow();
        }
        break;
    case 5:
        app::HideAllShadows(FALSE);
        app::ShowAllShadows(FALSE);
        SetBusySign(false);
        RefreshLegendFloater();
        m_quietRedraw = false;
        InvalidateRect(&done, FALSE);
        UpdateWindow();
        break;
    default:
        break;
    }
}

void CWinGAtlasBox::SetPinSymbols(LPCSTR path, int count)
{
    if (m_pinSymbols.Load(path) && m_pinSymbols.IsValid())
        m_pinSymbolCount = count;
    SetSymbolBitmap(path, count);
}

int CWinGAtlasBox::OnSymbolNotify(int, int x, int y, int symbol)
{
    if (!m_buffer.IsValid() || !m_pinSymbols.IsValid() || symbol < 0 || symbol >= m_pinSymbolCount)
        return 0;
    // The cell loses on each side what falls outside the buffer.
    CRect target(x, y, x + kSymbolSize, y + kSymbolSize);
    CRect clipped;
    if (!clipped.IntersectRect(&target, CRect(0, 0, m_buffer.Width(), m_buffer.Height())))
        return 0;
    const int cellLeft = symbol * kSymbolSize;
    const CRect source(cellLeft + clipped.left - x, clipped.top - y, cellLeft + clipped.right - x,
        clipped.bottom - y);
    return m_buffer.CopyFrom(m_pinSymbols, &clipped, &source, 0);
}

int CWinGAtlasBox::EdgeZone(int x, int y) const
{
    const int w = m_bufferWidth, h = m_bufferHeight, b = kBandWidth;
    if (x >= b && x < w - b && y >= 0 && y < b)
        return kNorth;
    if (x >= b && x < w - b && y >= h - b && y < h)
        return kSouth;
    if (x >= w - b && x < w && y >= b && y < h - b)
        return kEast;
    if (x >= 0 && x < b && y >= b && y < h - b)
        return kWest;
    return kNoBand;
}

BOOL CWinGAtlasBox::AtWholeWorld() const
{
    const int count = GetZoomLevelCount();
    return count > 0 && GetZoomLevel() == count - 1;
}

BOOL CWinGAtlasBox::AtPanLimit(int direction) const
{
    if (AtWholeWorld())
        return TRUE;
    double west = 0, north = 0, east = 0, south = 0;
    if (!GetBounds(&west, &north, &east, &south))
        return FALSE;
    switch (direction) {
    case kNorth:
        return north >= kNorthLimit;
    case kEast:
        return east >= kEastLimit;
    case kSouth:
        return south <= kSouthLimit;
    case kWest:
        return west <= kWestLimit;
    default:
        return FALSE;
    }
}

void CWinGAtlasBox::Pan(int direction, int step)
{
    double west = 0, north = 0, east = 0, south = 0;
    if (!m_hWnd || !GetBounds(&west, &north, &east, &south))
        return;
    const double f = StepFraction(step);
    double dLon = 0, dLat = 0;
    if (GoesNorth(direction) || GoesSouth(direction)) {
        if (GoesNorth(direction) && !AtPanLimit(kNorth))
            dLat = (north - south) * f;
        else if (GoesSouth(direction) && !AtPanLimit(kSouth))
            dLat = (south - north) * f;
        if (north + dLat > 90.0)
            dLat = 90.0 - north;
        if (south + dLat < -90.0)
            dLat = -90.0 - south;
    }
    // Longitudes wrap, so east and west have no limit.
    if (GoesEast(direction))
        dLon = (east - west) * f;
    else if (GoesWest(direction))
        dLon = (west - east) * f;
    double extent = 0;
    if (GetExtent(&extent))
        SetPosition((west + east) * 0.5 + dLon, (north + south) * 0.5 + dLat, extent);
}

BOOL CWinGAtlasBox::CanPanFromBand(int band) const
{
    if (band == kNorth || band == kSouth)
        return !AtPanLimit(band);
    if (band == kEast || band == kWest)
        return !AtWholeWorld();
    return FALSE;
}

void CWinGAtlasBox::OnLButtonDown(UINT flags, CPoint point)
{
    // Keys and the wheel come to the view once it is pressed.
    if (::GetFocus() != m_hWnd)
        ::SetFocus(m_hWnd);
    const int band = EdgeZone(point.x, point.y);
    if (band == kNoBand || !CanPanFromBand(band)) {
        CAtlasBox::OnLButtonDown(flags, point);
        return;
    }
    const int step = (flags & MK_SHIFT) ? kWholeView
        : (flags & MK_CONTROL)          ? kQuarterView
                                        : kHalfView;
    Pan(band, step);
    m_autoPan = true;
    m_autoPanDirection = band;
    m_autoPanStep = step;
    SetCapture();
    if (!m_autoPanTimer)
        m_autoPanTimer = SetTimer(kPanTimer, kPanMilliseconds, nullptr);
}

void CWinGAtlasBox::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_autoPan) {
        CAtlasBox::OnLButtonUp(flags, point);
        return;
    }
    m_autoPan = false;
    ::ReleaseCapture();
    if (m_autoPanTimer) {
        KillTimer(kPanTimer);
        m_autoPanTimer = 0;
    }
}

void CWinGAtlasBox::OnTimer(UINT_PTR id)
{
    if (id == kTitleTimer && m_titleTimer) {
        DismissTitle();
        Invalidate(TRUE);
        return;
    }
    if (id == kSoundTimer) {
        CloseTitleSound();
        return;
    }
    if (id == kPanTimer) {
        // The timer keeps running while the mouse is outside the band; the map waits.
        POINT cursor {};
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        if (m_autoPan && EdgeZone(cursor.x, cursor.y) == m_autoPanDirection)
            Pan(m_autoPanDirection, m_autoPanStep);
        return;
    }
    CAtlasBox::OnTimer(id);
}

void CWinGAtlasBox::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (IsTitleShown()) {
        DismissTitle();
        Invalidate(TRUE);
    } else if (EdgeZone(point.x, point.y) == kNoBand) {
        CAtlasBox::OnLButtonDblClk(flags, point);
    }
}

void CWinGAtlasBox::OnRButtonDblClk(UINT flags, CPoint point)
{
    if (IsTitleShown()) {
        DismissTitle();
        Invalidate(TRUE);
    } else if (EdgeZone(point.x, point.y) == kNoBand) {
        CAtlasBox::OnRButtonDblClk(flags, point);
    }
}

// The wheel zooms one level about the point under the cursor, as the double clicks do.
BOOL CWinGAtlasBox::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    if (IsTitleShown() || delta == 0)
        return TRUE;
    CPoint client = point;
    ScreenToClient(&client);
    if (delta > 0)
        CAtlasBox::OnLButtonDblClk(flags, client);
    else
        CAtlasBox::OnRButtonDblClk(flags, client);
    return TRUE;
}

// Arrows pan: Shift a whole view, Ctrl a quarter, else half.
void CWinGAtlasBox::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    int direction = -1;
    switch (key) {
    case VK_UP:
        direction = kNorth;
        break;
    case VK_RIGHT:
        direction = kEast;
        break;
    case VK_DOWN:
        direction = kSouth;
        break;
    case VK_LEFT:
        direction = kWest;
        break;
    default:
        CAtlasBox::OnKeyDown(key, repeat, flags);
        return;
    }
    if (!IsTitleShown())
        Pan(direction, HeldStep());
}

// + and - zoom as the compass does (the unshifted + key gives =).
void CWinGAtlasBox::OnChar(UINT character, UINT repeat, UINT flags)
{
    const bool in = character == '+' || character == '=';
    if (!in && character != '-') {
        CAtlasBox::OnChar(character, repeat, flags);
        return;
    }
    if (!IsTitleShown() && GetParent())
        GetParent()->SendMessage(WM_COMMAND, in ? CMapLayer::kZoomIn : CMapLayer::kZoomOut, 0);
}

BOOL CWinGAtlasBox::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if (hitTest != HTCLIENT || message != WM_MOUSEMOVE)
        return CAtlasBox::OnSetCursor(window, hitTest, message);
    UpdatePositionFloater();
    if (window != this) {
        ::SetCursor(m_cursors[kArrowCursor]);
        return CAtlasBox::OnSetCursor(window, hitTest, message);
    }
    POINT cursor {};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    SetBandCursor(cursor);
    return TRUE;
}

// Over a band the cursor shows the way the map would go, where it can go that way.
void CWinGAtlasBox::SetBandCursor(CPoint point)
{
    const int band = EdgeZone(point.x, point.y);
    if (band == kNoBand) {
        ::SetCursor(m_cursors[kArrowCursor]);
        return;
    }
    if (!CanPanFromBand(band))
        return;
    const CursorKind kinds[] = { kNorthCursor, kNorthCursor, kEastCursor, kEastCursor, kSouthCursor,
        kSouthCursor, kWestCursor, kWestCursor };
    ::SetCursor(m_cursors[kinds[band]]);
}
