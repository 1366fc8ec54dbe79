#pragma once

// Draws one level of a map through a view transform into an 8-bit raster, in a few parts so a
// caller can hand control back to the message loop between them: first the sea and the areas,
// then the lines, then symbols and labels, placed so that no label overlaps another or a
// symbol. It remembers what it drew for hit testing and the legend.

#include "platform/Win32Types.h"
#include "vmap/CGlyphCache.h"
#include "vmap/CLabelPlacer.h"
#include "vmap/CMapFile.h"
#include "vmap/CPaletteMatcher.h"
#include "vmap/CRasteriser.h"
#include "vmap/CViewTransform.h"

#include <functional>
#include <span>
#include <vector>

namespace vmap {

// The present, changeable look of one class (the file holds the defaults).
struct ClassState {
    uint32_t fill = 0; // RGB, 0 = none
    uint32_t line = 0;
    bool visible = true;
};

struct DrawnObject {
    uint32_t cls;
    uint32_t code;
    RECT rect;
};

class CMapRenderer {
public:
    // (class, left, top, symbol index) -> true when the caller drew the symbol itself.
    using SymbolNotify = std::function<bool(uint32_t, int, int, uint16_t)>;

    struct Setup {
        const CMapFile* file = nullptr;
        std::span<const ClassState> classes;
        const CPaletteMatcher* palette = nullptr;
        CViewTransform view;
        size_t level = 0;
        Raster8 target;
        uint32_t background = 0; // RGB of the sea
        SymbolNotify symbolNotify;
        Raster8 symbols; // strip of square cells, palette index 0 transparent
        int symbolCount = 0;
        const uint8_t* symbolIndex = nullptr; // strip pixel value -> target index; null: same
        CGlyphCache* glyphs = nullptr; // no labels without glyphs
        // Symbols drawn as characters of a symbol font when there is no strip: symbol i is the
        // character 'A' + i.
        CGlyphCache* symbolGlyphs = nullptr;
        bool drawSymbols = true;
    };

    void Begin(const Setup& setup);
    // Draws the next part; false when the drawing was already complete.
    bool Step();
    bool Done() const { return m_phase >= kPhaseCount; }
    void Abandon() { m_phase = kPhaseCount; }
    // Everything at once, for callers that need no steps.
    void DrawAll(const Setup& setup);

    // The code of the object under a client pixel: symbols and labels drawn last come first,
    // then the areas, topmost class first. False over the sea or objects with code 0.
    bool HitTest(int x, int y, uint32_t& code) const;
    bool ObjectRect(uint32_t code, RECT& rect) const;
    // Listed classes that drew something in the last drawing, in class order.
    std::vector<uint32_t> LegendClasses() const;
    const std::vector<DrawnObject>& Objects() const { return m_objects; }

private:
    enum { kPhaseAreas, kPhaseLines, kPhasePoints, kPhaseCount };
    struct ViewPoint {
        uint16_t rank {};
        uint32_t index {}; // into the level's points
        ScreenPoint at;
    };

    const ClassRecord& Class(uint32_t cls) const { return m_setup.file->Classes()[cls]; }
    bool Shows(uint32_t cls) const;
    void DrawFeatures(ClassKind kind);
    void DrawFeature(const FeatureRecord& f, ClassKind kind, int turn);
    std::span<const ScreenPoint> Project(const PartRecord& part, int turn);
    void DrawPoints();
    void DrawSymbol(const PointRecord& p, ScreenPoint at);
    bool DrawStripSymbol(uint16_t symbol, int left, int top);
    bool DrawFontSymbol(const PointRecord& p, int left, int top);
    int SymbolCell() const;
    void FindCrowdedOut(std::vector<ViewPoint> symbols);
    bool CrowdedOut(const PointRecord& p) const;
    void DrawWaitingSymbols(uint32_t place, ScreenPoint at, double dy);
    bool HasWaitingSymbol(uint32_t place) const;
    void PlaceLabels(std::vector<ViewPoint>& labels);
    bool PlaceLabel(const PointRecord& p, ScreenPoint at);
    uint32_t OwnSymbolUnder(
        std::vector<DrawnObject>::const_reverse_iterator hit, int x, int y) const;
    bool FeatureInView(const FeatureRecord& f, int turn) const;
    bool AreaContains(const FeatureRecord& f, double lon, double lat) const;

    Setup m_setup;
    int m_phase = kPhaseCount;
    ViewBounds m_bounds;
    int m_firstTurn = 0, m_lastTurn = 0;
    CRasteriser m_rasteriser;
    CLabelPlacer m_placer;
    std::vector<ScreenPoint> m_scratch;
    std::vector<uint8_t> m_drawn; // per class
    std::vector<DrawnObject> m_objects;
    std::vector<ViewPoint> m_waiting; // symbols waiting for their place's centred label
    CLabelPlacer m_symbolSpace; // where better-ranked symbols stand
    std::vector<uint32_t> m_crowdedOut; // places whose minor symbol and name are left out
};

} // namespace vmap
