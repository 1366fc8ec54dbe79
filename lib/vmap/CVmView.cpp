/*
 * Runs a map view in its own child window and draws it in parts. SetView starts a drawing, and
 * each DrawStep renders one part, shows it, notifies the program and posts the message for the
 * next. The program's callbacks may re-enter the view at these points, so m_generation and
 * m_drawing are checked again after a notification. The renderer works on data of the attached
 * map, which is why a change of map stops the drawing first.
 */
#include "vmap/CVmView.h"

#include "platform/WinUser.h"
#include "vmap/CVmMap.h"

#include <algorithm>
#include <cmath>

namespace vmap {

namespace {

constexpr char kClassName[] = "VMapWindow";
// Posted to the view's own window to draw the next part; wParam names the drawing it belongs
// to, so a part of a drawing that was replaced or stopped is ignored.
constexpr UINT kDrawStepMessage = WM_USER + 0x56;

} // namespace

std::unique_ptr<CVmView> CVmView::Create(HWND parent, const RECT& rect, DWORD style)
{
    static bool registered = false;
    // A failed registration leaves the flag false, so the next call tries again.
    if (!registered) {
        WNDCLASS wc {};
        wc.lpfnWndProc = &CVmView::WindowProc;
        wc.lpszClassName = kClassName;
        registered = RegisterClass(&wc) != 0;
    }
    if (!registered)
        return nullptr;
    std::unique_ptr<CVmView> view(new CVmView);
    view->m_window = CreateWindowEx(0, kClassName, "", style, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, nullptr, nullptr);
    if (!view->m_window)
        return nullptr;
    // Messages sent during CreateWindowEx arrive before this pointer is set; WindowProc finds no
    // view then and passes them to DefWindowProc.
    SetWindowLongPtr(view->m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view.get()));
    return view;
}

CVmView::CVmView()
{
    m_glyphs.SetSource(m_glyphSource.AsSource());
}

CVmView* CVmView::FromWindow(HWND window)
{
    if (!window || !IsWindow(window))
        return nullptr;
    return reinterpret_cast<CVmView*>(GetWindowLongPtr(window, GWLP_USERDATA));
}

CVmView::~CVmView()
{
    // Detaching also stops a running drawing. The window's pointer is cleared before
    // DestroyWindow, so the messages of its destruction no longer reach this half-destroyed
    // object.
    SetMap(nullptr);
    if (m_window && IsWindow(m_window)) {
        SetWindowLongPtr(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
}

LRESULT CALLBACK CVmView::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CVmView* view = FromWindow(window);
    if (!view)
        return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case kDrawStepMessage:
        view->DrawStep(wParam);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps {};
        HDC dc = BeginPaint(window, &ps);
        // Without a target DC the window shows the engine's own buffer.
        if (!view->m_dc)
            view->m_target.Present(dc, ps.rcPaint);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        // Non-zero tells the system that no erasing is left to do.
        return 1;
    case WM_NCDESTROY:
        // The window can go before the view, for instance with its parent. The object lives on
        // without one: the destructor has nothing to destroy and StartDrawing refuses.
        view->m_window = nullptr;
        view->m_drawing = false;
        break;
    default:
        break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void CVmView::SetTargetDC(HDC dc)
{
    // A running drawing was prepared for the old DC and cannot continue on another.
    if (dc != m_dc)
        StopDrawing();
    m_dc = dc;
}

void CVmView::SetMap(CVmMap* map)
{
    if (map == m_map)
        return;
    // Must come before m_map changes, as the renderer's setup points into the old map's file.
    StopDrawing();
    if (m_map)
        m_map->Detach(this);
    m_map = map;
    m_legend.clear();
    // Hit tests must not reach into the file of a map that is gone.
    m_renderer.Begin({});
    if (!map)
        return;
    map->Attach(this);
    // Once SetView has succeeded, a new map keeps the position and extent chosen there.
    if (!m_viewSet) {
        // A freshly opened map shows the whole world.
        m_lon = m_lat = 0;
        m_extent = map->File().Levels().back().extent + 1.0;
    }
    map->SetCurrentExtent(m_extent);
}

bool CVmView::GetView(double* lon, double* lat, double* extent, DWORD* mode) const
{
    if (!m_map)
        return false;
    if (lon)
        *lon = m_lon;
    if (lat)
        *lat = m_lat;
    if (extent)
        *extent = m_extent;
    if (mode)
        *mode = m_mode;
    return true;
}

bool CVmView::SetView(double lon, double lat, double extent, DWORD mode)
{
    if (!m_map || !std::isfinite(lon) || !std::isfinite(lat) || !std::isfinite(extent))
        return false;
    m_lon = lon;
    m_lat = lat;
    // The same clamp as in CViewTransform, so GetView reports the extent really drawn: -0.5
    // becomes 1.
    m_extent = std::max(std::fabs(extent), kMinExtent);
    m_mode = mode;
    m_viewSet = true;
    m_map->SetCurrentExtent(m_extent);
    StartDrawing();
    return true;
}

RECT CVmView::ClientRect() const
{
    RECT r {};
    if (m_window)
        GetClientRect(m_window, &r);
    return r;
}

CViewTransform CVmView::Transform() const
{
    RECT r = ClientRect();
    return CViewTransform(m_lon, m_lat, m_extent, r.right - r.left, r.bottom - r.top);
}

std::vector<uint32_t> CVmView::Colours() const
{
    std::vector<uint32_t> colours { m_background };
    if (m_map)
        for (const ClassState& c : m_map->Classes())
            for (uint32_t colour : { c.fill, c.line })
                if (colour && std::find(colours.begin(), colours.end(), colour) == colours.end())
                    colours.push_back(colour);
    return colours;
}

// The setup keeps pointers to the palette, the glyph caches and the map's file, so these must
// outlive the drawing begun with it. The symbol callback captures this view as well.
CMapRenderer::Setup CVmView::MakeSetup(const Raster8& target, const CPaletteMatcher& palette,
    const CViewTransform& view, CGlyphCache& glyphs)
{
    CMapRenderer::Setup s;
    s.file = &m_map->File();
    s.classes = m_map->Classes();
    s.palette = &palette;
    s.view = view;
    s.level = m_map->File().LevelFor(view.Extent());
    s.target = target;
    s.background = m_background;
    s.symbols = m_symbols.Raster();
    s.symbolCount = m_symbols.Count();
    // The strip keeps its own colours whatever palette the drawing has.
    for (int i = 0; i < 256; ++i)
        m_symbolIndex[i] = palette.Match(m_symbols.Colour(static_cast<uint8_t>(i)));
    s.symbolIndex = m_symbolIndex;
    // Null glyphs are how the labels option is switched off.
    s.glyphs = (m_option & kOptionLabels) ? &glyphs : nullptr;
    s.symbolGlyphs = &m_symbolGlyphs;
    s.drawSymbols = (m_option & kOptionSymbols) != 0;
    if (m_symbolNotify) {
        s.symbolNotify = [this](uint32_t cls, int x, int y, uint16_t symbol) {
            return m_symbolNotify(Handle(), static_cast<int>(cls), x, y, symbol) != 0;
        };
    }
    return s;
}

void CVmView::StartDrawing()
{
    // Comes before the checks, so a view that cannot be drawn now still ends the previous drawing.
    StopDrawing();
    CViewTransform view = Transform();
    if (!m_window || !m_map || view.Width() <= 0 || view.Height() <= 0
        || !m_target.Prepare(m_dc, m_palette, view.Width(), view.Height(), Colours()))
        return;
    m_renderer.Begin(MakeSetup(m_target.Raster(), m_target.Palette(), view, m_glyphs));
    m_drawing = true;
    WPARAM generation = ++m_generation;
    Notify(VMN_BEGIN, ClientRect());
    // The program may call SetView from VMN_BEGIN. If this drawing is 7, stopping it makes 8 and
    // the new one is 9, so nothing is posted here for 7.
    if (m_generation == generation && m_drawing)
        PostMessage(m_window, kDrawStepMessage, generation, 0);
}

void CVmView::DrawStep(WPARAM generation)
{
    if (!m_drawing || generation != m_generation)
        return;
    m_renderer.Step();
    m_legend = m_renderer.LegendClasses();
    RECT rect = ClientRect();
    Present(rect);
    bool done = m_renderer.Done();
    // Cleared before the notification, so the program already sees the last part as finished.
    // StopDrawing called from there then changes nothing, and VMN_END still follows.
    if (done)
        m_drawing = false;
    Notify(VMN_PART, rect);
    // The program may have set a new view from the notification; that drawing goes on instead.
    if (generation != m_generation)
        return;
    if (done)
        Notify(VMN_END, rect);
    else if (m_drawing)
        PostMessage(m_window, kDrawStepMessage, generation, 0);
}

void CVmView::Present(const RECT& rect)
{
    if (m_target.Direct())
        return;
    if (m_dc) {
        m_target.Present(m_dc, rect);
        return;
    }
    // The part is shown at once instead of waiting for a WM_PAINT.
    HDC dc = GetDC(m_window);
    if (dc) {
        m_target.Present(dc, rect);
        ReleaseDC(m_window, dc);
    }
}

void CVmView::Notify(int code, const RECT& rect)
{
    if (m_drawNotify)
        m_drawNotify(Handle(), code, rect.left, rect.top, rect.right, rect.bottom);
}

// Returns whether a drawing was running. VMN_END is not sent for a stopped one.
bool CVmView::StopDrawing()
{
    if (!m_drawing)
        return false;
    m_drawing = false;
    m_renderer.Abandon();
    // A step message may still be in the queue; the new number makes DrawStep ignore it.
    ++m_generation;
    return true;
}

bool CVmView::HitTest(POINT point, DWORD& code) const
{
    uint32_t c = 0;
    if (!m_map || !m_renderer.HitTest(point.x, point.y, c))
        return false;
    // The caller's code is written only on a hit.
    code = c;
    return true;
}

bool CVmView::ObjectRect(DWORD code, RECT& rect) const
{
    return m_map && m_renderer.ObjectRect(code, rect);
}

bool CVmView::SetSymbolBitmap(const std::string& path, int count)
{
    return m_symbols.Load(path, count);
}

// A face the font system does not have is refused, rather than drawing symbols as letters of
// whatever stands in for it.
bool CVmView::SetSymbolFont(const std::string& face)
{
    // Built aside first, so a refused face leaves the present symbol font in use.
    auto source = std::make_unique<CGdiGlyphSource>(face);
    if (face.empty() || !source->HasFace())
        return false;
    m_symbolSource = std::move(source);
    m_symbolGlyphs.SetSource(m_symbolSource->AsSource());
    return true;
}

void CVmView::DrawInto(const Raster8& target, const CPaletteMatcher& palette,
    const CViewTransform& view, CGlyphCache& glyphs)
{
    if (!m_map)
        return;
    // A renderer of its own finishes within this call and leaves m_renderer to answer hit tests
    // for the window. No VMN codes are sent, but the symbol callback set by MakeSetup still
    // applies.
    CMapRenderer renderer;
    renderer.DrawAll(MakeSetup(target, palette, view, glyphs));
}

} // namespace vmap
