/*
 * Puts the map engine behind an ordinary child window. The constructor opens the engine session,
 * Create builds the engine's own view inside this window, and OpenMap attaches the data; until all
 * three exist IsReady is false and the view calls turn the caller away. Requests go down as
 * degrees or pixels through the engine handles in m_engine, while the engine reports back through
 * two static callbacks that find the box again by its window. A position that arrives during
 * drawing can wait in one pending slot, which DrawCallback empties.
 */
#include "map/CAtlasBox.h"

#include "app/AppAccess.h"

#include <cmath>

namespace {

constexpr char kClientName[] = "CAtlasBox";
constexpr DWORD kEngineWindowStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr int kEngineOption = 3;
// A requested view this close to the present one counts as unchanged.
constexpr double kDegreeTolerance = 0.5;
// Compared with the difference in extent as vmGetView reports it, while the tolerance above
// applies to longitude and latitude separately.
constexpr double kExtentTolerance = 10.0;

} // namespace

BEGIN_MESSAGE_MAP(CAtlasBox, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CAtlasBox::CAtlasBox()
    : m_engine(std::make_unique<CMapEngineBlock>())
{
    // The session may be null afterwards; Create and OpenMap both test for that, so the object
    // stays usable as a plain window.
    m_engine->session = vmOpenSession(kClientName);
}

CAtlasBox::~CAtlasBox()
{
    // The view goes before the map it shows, and both go before the session they were made from.
    if (m_engine->session) {
        if (m_engine->view)
            vmDestroyMapWindow(m_engine->view);
        if (m_engine->map)
            vmCloseMap(m_engine->map);
        vmCloseSession(m_engine->session);
    }
    m_engine.reset();
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

void CAtlasBox::NormaliseLonLat(double* lon, double* lat)
{
    // Either pointer may be null, so callers can fold one coordinate alone. Longitude wraps: 190
    // gives fmod(370, 360) - 180 = -170, and -190 gives 180 - 10 = 170. Exactly 180 and -180 both
    // stay as they are.
    if (lon) {
        if (*lon > 180.0)
            *lon = std::fabs(std::fmod(*lon + 180.0, 360.0)) - 180.0;
        if (*lon < -180.0)
            *lon = 180.0 - std::fabs(std::fmod(*lon + 180.0, 360.0));
    }
    // Latitude is clamped, not wrapped: 95 becomes 90.
    if (lat) {
        if (*lat > 90.0)
            *lat = 90.0;
        else if (*lat < -90.0)
            *lat = -90.0;
    }
}

BOOL CAtlasBox::PreCreateWindow(CREATESTRUCT& cs)
{
    // The class's own low style bit has to become an extended style here, before the window
    // exists.
    if (cs.style & kStyleTransparent)
        cs.dwExStyle |= WS_EX_TRANSPARENT;
    return CWnd::PreCreateWindow(cs);
}

BOOL CAtlasBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CWnd::Create(nullptr, nullptr, style, rect, parent, id))
        return FALSE;
    // A missing session is not a failure of Create: the window exists, but without a view IsReady
    // stays false.
    if (!m_engine->session)
        return TRUE;
    // The engine's window becomes a child of this one, and FromEngineView depends on that
    // parenthood to get from a view back to its box.
    m_engine->view = vmCreateMapWindow(m_engine->session, m_hWnd, &rect, kEngineWindowStyle);
    if (m_engine->view) {
        vmSetWindowOption(m_engine->view, kEngineOption);
        vmSetWindowDrawNotify(m_engine->view, &CAtlasBox::DrawCallback);
        vmSetWindowSymbolNotify(m_engine->view, &CAtlasBox::SymbolCallback);
        // Draw target, map and palette may have been set before there was a view; the block kept
        // them, and they are handed over now.
        vmSetWindowDC(m_engine->view, m_engine->drawTarget);
        vmSetWindowMap(m_engine->view, m_engine->map);
        vmSetWindowPalette(m_engine->view, m_engine->palette);
    }
    return TRUE;
}

void CAtlasBox::OpenMap(LPCSTR path)
{
    if (m_engine->session) {
        // The view must let go of the old map before that map is closed, or it would still refer
        // to a closed handle.
        if (m_engine->view)
            vmSetWindowMap(m_engine->view, nullptr);
        if (m_engine->map) {
            vmCloseMap(m_engine->map);
            m_engine->map = nullptr;
        }
        // A null path just closes the present map. If opening fails, map stays null and the box is
        // not ready.
        if (path) {
            m_engine->map = vmOpenMap(m_engine->session, path);
            if (m_engine->map && m_engine->view)
                vmSetWindowMap(m_engine->view, m_engine->map);
        }
    }
    // Runs on every path, because the lists describe the map that was open before; without a map
    // they end up empty.
    m_engine->RebuildTables();
}

void CAtlasBox::SetPalette(HPALETTE palette)
{
    // Kept even without a view, so that Create can pass it on. The handle is not deleted by this
    // class and stays the caller's.
    m_engine->palette = palette;
    if (m_engine->view)
        vmSetWindowPalette(m_engine->view, palette);
}

void CAtlasBox::SetBackground(COLORREF colour)
{
    m_engine->background = colour;
    if (m_engine->view)
        vmSetWindowBackground(m_engine->view, colour);
}

COLORREF CAtlasBox::GetBackground() const
{
    if (!m_engine)
        return PALETTERGB(0, 0, 0);
    // With a view the engine's colour is returned, tagged as palette-relative; without one the
    // stored colour comes back exactly as it was set.
    if (m_engine->view)
        return CMapEngineBlock::PaletteRelative(vmGetWindowBackground(m_engine->view));
    return m_engine->background;
}

void CAtlasBox::SetDrawTarget(HDC dc)
{
    m_engine->drawTarget = dc;
    if (m_engine->view)
        vmSetWindowDC(m_engine->view, dc);
}

// Moves the pending centre latitude so that a view scaled by ratio from the present one stays
// off the poles.
void CAtlasBox::KeepOffThePoles(double latitude0, double ratio, double& lat) const
{
    double west = 0, north = 0, east = 0, south = 0;
    if (!GetBounds(&west, &north, &east, &south))
        return;
    // The distance from the present centre to the edge is scaled and laid off from the new centre.
    // With latitude0 50, north 70, ratio 2 and lat 60, north2 is 20 * 2 + 60 = 100, so lat moves
    // down by 10 to 50 and the edge lands on 90.
    double north2 = (north + lat - latitude0 - lat) * ratio + lat;
    double south2 = (south + lat - latitude0 - lat) * ratio + lat;
    if (north2 > 90.0)
        lat = lat - north2 + 90.0;
    if (south2 < -90.0)
        lat = lat - south2 - 90.0;
}

BOOL CAtlasBox::SetPosition(double lon, double lat, double extent)
{
    NormaliseLonLat(&lon, &lat);
    if (!IsReady())
        return FALSE;
    double lon0 = 0, lat0 = 0, extent0 = 0;
    DWORD mode = 0;
    if (!vmGetView(m_engine->view, &lon0, &lat0, &extent0, &mode))
        return FALSE;
    // All three differences must be small for the request to be dropped: a shift of 0.3 degrees
    // alone is refused, but together with an extent change of 50 it is carried out. FALSE
    // therefore also means that nothing needed to change.
    if (std::fabs(lon0 - lon) <= kDegreeTolerance && std::fabs(lat0 - lat) <= kDegreeTolerance
        && std::fabs(extent0 - extent) <= kExtentTolerance)
        return FALSE;
    // A zero extent would make the ratio below zero or undefined.
    if (extent == 0.0 || extent0 == 0.0)
        return FALSE;
    double ratio = extent / extent0;
    if (!vmGetView(m_engine->view, &lon0, &lat0, &extent0, &mode))
        return FALSE;
    NormaliseLonLat(&lon, &lat);
    KeepOffThePoles(lat0, ratio, lat);
    NormaliseLonLat(&lon, &lat);
    // The mode read from the view is passed back, so moving the map does not alter it.
    return vmSetView(m_engine->view, lon, lat, extent, mode);
}

BOOL CAtlasBox::QueuePosition(double lon, double lat, double extent)
{
    NormaliseLonLat(&lon, &lat);
    // There is a single slot and the first request keeps it; later ones are refused until
    // DrawCallback has taken it out.
    if (!IsReady() || m_pending)
        return FALSE;
    m_pending = true;
    m_pendingLon = lon;
    m_pendingLat = lat;
    m_pendingExtent = extent;
    return TRUE;
}

BOOL CAtlasBox::GoToLevel(double lon, double lat, int level)
{
    NormaliseLonLat(&lon, &lat);
    if (!IsReady() || level < 0 || level >= GetZoomLevelCount())
        return FALSE;
    // Goes through SetPosition, so asking for the view already shown returns FALSE as well.
    return SetPosition(lon, lat, GetZoomLevelExtent(level));
}

BOOL CAtlasBox::GetPosition(double* lon, double* lat, double* extent) const
{
    if (!IsReady() || !vmGetView(m_engine->view, lon, lat, extent, nullptr))
        return FALSE;
    NormaliseLonLat(lon, nullptr);
    return TRUE;
}

BOOL CAtlasBox::GetExtent(double* extent) const
{
    return IsReady() && vmGetView(m_engine->view, nullptr, nullptr, extent, nullptr);
}

int CAtlasBox::GetZoomLevel() const
{
    // Needs only a map, not a view. Zero can mean the first level or no map at all.
    return m_engine->map ? vmGetZoomLevel(m_engine->map) : 0;
}

int CAtlasBox::GetZoomLevelCount() const
{
    return m_engine->map ? vmGetZoomLevelCount(m_engine->map) : 0;
}

double CAtlasBox::GetZoomLevelExtent(int level) const
{
    // One more than the engine's own figure, so 500 is reported as 501. Without a map the result
    // is 0.0, an extent that SetPosition refuses.
    return m_engine->map ? vmGetZoomLevelExtent(m_engine->map, level) + 1.0 : 0.0;
}

BOOL CAtlasBox::PointToLonLat(int x, int y, double* lon, double* lat) const
{
    if (!IsReady() || !vmPointToLonLat(m_engine->view, x, y, lon, lat))
        return FALSE;
    // Only longitude is folded; latitude is returned as the engine gave it.
    NormaliseLonLat(lon, nullptr);
    return TRUE;
}

CPoint CAtlasBox::LonLatToPoint(double lon, double lat) const
{
    NormaliseLonLat(&lon, nullptr);
    // The same value as the top left pixel, so a caller that must tell them apart has to check
    // readiness first.
    if (!IsReady())
        return CPoint(0, 0);
    return CPoint(vmLonLatToPoint(m_engine->view, lon, lat));
}

BOOL CAtlasBox::GetBounds(double* west, double* north, double* east, double* south) const
{
    return IsReady() && vmGetViewBounds(m_engine->view, west, north, east, south);
}

BOOL CAtlasBox::HitTest(double lon, double lat, DWORD* code) const
{
    NormaliseLonLat(&lon, &lat);
    if (!IsReady())
        return FALSE;
    DWORD found = 0;
    // The engine tests pixels, so the degrees are first projected through the current view and the
    // answer depends on what is shown now. On a miss the caller's code is left untouched.
    if (!vmHitTest(m_engine->view, LonLatToPoint(lon, lat), &found))
        return FALSE;
    if (code)
        *code = found;
    return TRUE;
}

BOOL CAtlasBox::GetObjectRect(DWORD code, RECT* rect) const
{
    return IsReady() && vmGetObjectRect(m_engine->view, rect, code);
}

BOOL CAtlasBox::SetSymbolBitmap(LPCSTR path, int count)
{
    return IsReady() && vmSetSymbolBitmap(m_engine->view, path, 1, count);
}

BOOL CAtlasBox::SetSymbolFont(LPCSTR face)
{
    return IsReady() && vmSetSymbolFont(m_engine->view, face);
}

void CAtlasBox::SetViewMode(DWORD mode)
{
    double lon = 0, lat = 0, extent = 0;
    // Sets the same position with another mode. SetPosition cannot serve here, since it rejects an
    // unchanged position.
    if (IsReady() && vmGetView(m_engine->view, &lon, &lat, &extent, nullptr))
        vmSetView(m_engine->view, lon, lat, extent, mode);
}

void CAtlasBox::Redraw()
{
    double lon = 0, lat = 0, extent = 0;
    DWORD mode = 0;
    // Hands the view its own present values, again directly, because SetPosition would drop them
    // as unchanged.
    if (IsReady() && vmGetView(m_engine->view, &lon, &lat, &extent, &mode))
        vmSetView(m_engine->view, lon, lat, extent, mode);
}

BOOL CAtlasBox::IsDrawing() const
{
    return IsReady() && vmIsDrawing(m_engine->view);
}
BOOL CAtlasBox::StopDrawing()
{
    return IsReady() && vmStopDrawing(m_engine->view);
}

void CAtlasBox::ShowPlaceMedia(DWORD)
{
}
void CAtlasBox::OnDrawNotify(int, int, int, int, int)
{
}
int CAtlasBox::OnSymbolNotify(int, int, int, int)
{
    // The same answer SymbolCallback gives when no box belongs to the view.
    return 0;
}

CAtlasBox* CAtlasBox::FromEngineView(HVMVIEW view)
{
    HWND engineWindow = vmGetWindowHandle(view);
    if (!engineWindow)
        return nullptr;
    // The cast yields null when the parent is not a CAtlasBox, and both callbacks check for that.
    return dynamic_cast<CAtlasBox*>(CWnd::FromHandlePermanent(::GetParent(engineWindow)));
}

void CALLBACK CAtlasBox::DrawCallback(HVMVIEW view, int code, int l, int t, int r, int b)
{
    CAtlasBox* box = FromEngineView(view);
    if (!box || code > 5)
        return;
    // The derived class hears of the notification before any waiting position is applied.
    box->OnDrawNotify(code, l, t, r, b);
    if (code == 4 && box->m_pending) {
        // Cleared before the move, so the slot is free again if setting the view brings further
        // notifications. The result is ignored: a position refused now is dropped, not queued
        // again.
        box->m_pending = false;
        box->SetPosition(box->m_pendingLon, box->m_pendingLat, box->m_pendingExtent);
    }
}

int CALLBACK CAtlasBox::SymbolCallback(HVMVIEW view, int a, int x, int y, int symbol)
{
    CAtlasBox* box = FromEngineView(view);
    return box ? box->OnSymbolNotify(a, x, y, symbol) : 0;
}

int CAtlasBox::Print(HDC dc, LPCSTR heading, LPCSTR footnote)
{
    if (!IsReady())
        return 0;
    if (dc) {
        // Null texts become empty strings, so the block holds valid pointers for the length of the
        // call.
        VMPRINTBLOCK block { 12, heading ? heading : "", footnote ? footnote : "" };
        return vmPrintMapEx(dc, m_engine->view, -1, &block);
    }
    // Without a context, the default printer of the system profile; none, nothing printed.
    HDC printer = app::CreateDefaultPrinterDC();
    if (!printer)
        return 0;
    int result = vmPrintMap(printer, m_engine->view);
    // This context was created here and is released here; one passed in by the caller is left
    // alone.
    DeleteDC(printer);
    return result;
}

int CAtlasBox::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    // The gesture bits are read once at creation; changing the window style later has no effect on
    // them.
    DWORD style = GetStyle();
    m_zoomByDoubleClick = (style & kStyleZoomByDoubleClick) != 0;
    m_dragToPan = (style & kStyleDragToPan) != 0;
    return 0;
}

// The picture reaches the screen through the draw target; the engine's window stays hidden.
void CAtlasBox::OnPaint()
{
    // Marks the whole client area as painted; otherwise Windows would keep sending WM_PAINT.
    ValidateRect(nullptr);
}

void CAtlasBox::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // ZoomCentre and DragCentre work from this size, so it is recorded even while there is no
    // view, as during creation.
    m_width = cx;
    m_height = cy;
    if (m_engine->view) {
        ::MoveWindow(vmGetWindowHandle(m_engine->view), 0, 0, cx, cy, FALSE);
        Redraw();
    }
}

void CAtlasBox::OnDestroy()
{
    CWnd::OnDestroy();
    if (m_engine->session && m_engine->view) {
        // Drawing stops before the view goes. Clearing the handle makes IsReady false and keeps
        // the destructor from destroying the view twice; map and session stay open until then.
        vmStopDrawing(m_engine->view);
        vmDestroyMapWindow(m_engine->view);
        m_engine->view = nullptr;
    }
}

// The centre pixel of a view scaled by ratio that keeps the clicked point under the mouse.
CPoint CAtlasBox::ZoomCentre(CPoint point, double ratio) const
{
    const int centreX = m_width / 2;
    const int centreY = m_height / 2;
    // In a window 400 wide, a click at x 300 with ratio 0.5 gives (200 - 300) * 0.5 + 300 = 250.
    // The clicked spot was 50 pixels right of that, which is 100 at the new scale, so it stays at
    // 300.
    return CPoint(static_cast<int>(std::trunc((centreX - point.x) * ratio)) + point.x,
        static_cast<int>(std::trunc((centreY - point.y) * ratio)) + point.y);
}

// The centre pixel that moves the map by the drag vector.
CPoint CAtlasBox::DragCentre(CPoint point) const
{
    // Dragging from x 100 to 130 in a window 400 wide gives 200 - 130 + 100 = 170: the centre goes
    // 30 pixels left, so the map follows the mouse to the right.
    return CPoint(m_width / 2 - point.x + m_dragStart.x, m_height / 2 - point.y + m_dragStart.y);
}

void CAtlasBox::OnLButtonDblClk(UINT flags, CPoint point)
{
    int level = GetZoomLevel();
    // A left double-click steps one level down, so level 0 has nowhere to go.
    if (m_zoomByDoubleClick && IsReady() && level != 0) {
        double e1 = GetZoomLevelExtent(level - 1), e0 = GetZoomLevelExtent(level);
        double lon = 0, lat = 0, lat0 = 0;
        DWORD mode = 0;
        CPoint centre = ZoomCentre(point, e1 / e0);
        if (e1 != 0.0 && e0 != 0.0 && PointToLonLat(centre.x, centre.y, &lon, &lat)
            && vmGetView(m_engine->view, nullptr, &lat0, nullptr, &mode)) {
            NormaliseLonLat(&lon, &lat);
            KeepOffThePoles(lat0, e1 / e0, lat);
            NormaliseLonLat(&lon, &lat);
            // Set directly, so the tolerance in SetPosition cannot swallow a small zoom step.
            vmSetView(m_engine->view, lon, lat, e1, mode);
        }
    }
    CWnd::OnLButtonDblClk(flags, point);
}

void CAtlasBox::OnRButtonDblClk(UINT flags, CPoint point)
{
    // level is already the target, one above the present level.
    int count = GetZoomLevelCount(), level = GetZoomLevel() + 1;
    if (m_zoomByDoubleClick && IsReady() && level < count) {
        double e1 = GetZoomLevelExtent(level), e0 = GetZoomLevelExtent(level - 1);
        double lon = 0, lat = 0;
        DWORD mode = 0;
        // The zero ratio only avoids the division; the test below then discards the centre.
        CPoint centre = ZoomCentre(point, e0 != 0.0 ? e1 / e0 : 0.0);
        if (e1 != 0.0 && e0 != 0.0 && PointToLonLat(centre.x, centre.y, &lon, &lat)) {
            // On the last level the view is centred on 0/0 wherever the click fell. With 8 levels
            // and the map on 6, the target is 7 and 8 - 7 is 1.
            if (count - level == 1)
                lon = lat = 0.0;
            vmGetView(m_engine->view, nullptr, nullptr, nullptr, &mode);
            vmSetView(m_engine->view, lon, lat, e1, mode);
        }
    }
    CWnd::OnRButtonDblClk(flags, point);
}

void CAtlasBox::OnLButtonDown(UINT flags, CPoint point)
{
    // The last level cannot be dragged by this route. Without a map the comparison is 0 against -1
    // and passes, but BeginDrag then stops at IsReady.
    if (GetZoomLevel() != GetZoomLevelCount() - 1)
        BeginDrag(point);
    CWnd::OnLButtonDown(flags, point);
}

void CAtlasBox::BeginDrag(CPoint point)
{
    if (!m_dragToPan || !IsReady())
        return;
    // Capture brings the button release here even when the mouse has left the window, so the drag
    // gets its end.
    SetCapture();
    m_dragging = true;
    m_dragStart = point;
}

void CAtlasBox::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_dragging) {
        ::ReleaseCapture();
        // The drag is over whether or not the map can be moved below.
        m_dragging = false;
        double lon = 0, lat = 0, extent = 0;
        DWORD mode = 0;
        CPoint centre = DragCentre(point);
        // A press and release on the same pixel leaves the view alone. A real drag is set
        // directly, so even one under half a degree counts.
        if ((point.x != m_dragStart.x || point.y != m_dragStart.y) && IsReady()
            && PointToLonLat(centre.x, centre.y, &lon, &lat)
            && vmGetView(m_engine->view, nullptr, nullptr, &extent, &mode))
            vmSetView(m_engine->view, lon, lat, extent, mode);
    }
    CWnd::OnLButtonUp(flags, point);
}

// With Ctrl and Shift held the map follows the mouse while it is dragged; a move that comes
// while the engine is still drawing waits in the queue.
void CAtlasBox::OnMouseMove(UINT flags, CPoint point)
{
    bool both = (flags & MK_CONTROL) && (flags & MK_SHIFT);
    if (m_dragging && both && (point.x != m_dragStart.x || point.y != m_dragStart.y)) {
        double lon = 0, lat = 0, extent = 0;
        CPoint centre = DragCentre(point);
        if (PointToLonLat(centre.x, centre.y, &lon, &lat) && GetExtent(&extent)) {
            // Both calls may refuse: the queue when its slot is taken, SetPosition when the move
            // is too small.
            bool moved
                = IsDrawing() ? QueuePosition(lon, lat, extent) : SetPosition(lon, lat, extent);
            // The anchor advances only with an accepted move, so refused small steps add up until
            // they pass the tolerance, and the button release handles just what is left.
            if (moved)
                m_dragStart = point;
        }
    }
    CWnd::OnMouseMove(flags, point);
}
