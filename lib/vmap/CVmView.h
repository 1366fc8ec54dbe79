#pragma once

// A view of the engine: its own child window, the view (centre, extent, mode), the device
// context and palette it draws with, and the drawing in progress, which advances one part per
// message the view posts to its own window, so the program's message loop keeps running
// between the parts.

#include "handles/CHandleTable.h"
#include "vmap/CDrawTarget.h"
#include "vmap/CGdiGlyphSource.h"
#include "vmap/CGlyphCache.h"
#include "vmap/CMapRenderer.h"
#include "vmap/CSymbolBitmap.h"
#include "vmap/VMap.h"

#include <memory>
#include <string>

namespace vmap {

class CVmMap;

class CVmView final : public handles::CHandleObject {
public:
    static constexpr int kOptionSymbols = VMO_SYMBOLS;
    static constexpr int kOptionLabels = VMO_LABELS;

    static std::unique_ptr<CVmView> Create(HWND parent, const RECT& rect, DWORD style);
    static CVmView* FromWindow(HWND window);
    ~CVmView() override;

    HWND Window() const { return m_window; }
    // The handle the program knows the view by, handed to its callbacks.
    HVMVIEW Handle() const { return m_handle; }
    void SetHandle(HVMVIEW handle) { m_handle = handle; }
    void SetOption(int option) { m_option = option; }
    void SetDrawNotify(VMDRAWNOTIFY notify) { m_drawNotify = notify; }
    void SetSymbolNotify(VMSYMBOLNOTIFY notify) { m_symbolNotify = notify; }
    void SetTargetDC(HDC dc);
    void SetPalette(HPALETTE palette) { m_palette = palette; }
    void SetBackground(COLORREF colour) { m_background = colour & 0xffffff; }
    COLORREF Background() const { return m_background; }
    void SetMap(CVmMap* map);
    CVmMap* Map() const { return m_map; }
    CGlyphCache& Glyphs() { return m_glyphs; }

    bool GetView(double* lon, double* lat, double* extent, DWORD* mode) const;
    [[nodiscard]] bool SetView(double lon, double lat, double extent, DWORD mode);
    CViewTransform Transform() const;
    bool HitTest(POINT point, DWORD& code) const;
    bool ObjectRect(DWORD code, RECT& rect) const;
    bool IsDrawing() const { return m_drawing; }
    bool StopDrawing();
    [[nodiscard]] bool SetSymbolBitmap(const std::string& path, int count);
    [[nodiscard]] bool SetSymbolFont(const std::string& face);
    const std::vector<uint32_t>& Legend() const { return m_legend; }

    // Draws the present view completely into a raster (printing), with the same classes.
    void DrawInto(const Raster8& target, const CPaletteMatcher& palette, const CViewTransform& view,
        CGlyphCache& glyphs);
    std::vector<uint32_t> Colours() const;
    HPALETTE Palette() const { return m_palette; }

private:
    CVmView();
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void StartDrawing();
    void DrawStep(WPARAM generation);
    CMapRenderer::Setup MakeSetup(const Raster8& target, const CPaletteMatcher& palette,
        const CViewTransform& view, CGlyphCache& glyphs);
    void Notify(int code, const RECT& rect);
    void Present(const RECT& rect);
    RECT ClientRect() const;

    HVMVIEW m_handle = nullptr;
    HWND m_window = nullptr;
    int m_option = kOptionSymbols | kOptionLabels;
    VMDRAWNOTIFY m_drawNotify = nullptr;
    VMSYMBOLNOTIFY m_symbolNotify = nullptr;
    HDC m_dc = nullptr;
    HPALETTE m_palette = nullptr;
    COLORREF m_background = 0;
    CVmMap* m_map = nullptr;
    double m_lon = 0, m_lat = 0, m_extent = 0;
    DWORD m_mode = 0;
    bool m_viewSet = false;
    bool m_drawing = false;
    WPARAM m_generation = 0;
    CDrawTarget m_target;
    CMapRenderer m_renderer;
    CGdiGlyphSource m_glyphSource;
    CGlyphCache m_glyphs;
    CSymbolBitmap m_symbols;
    uint8_t m_symbolIndex[256] = {}; // the strip's colours in the drawing's palette
    std::unique_ptr<CGdiGlyphSource> m_symbolSource;
    CGlyphCache m_symbolGlyphs;
    std::vector<uint32_t> m_legend;
};

} // namespace vmap
