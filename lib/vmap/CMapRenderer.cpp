#include "vmap/CMapRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vmap {

namespace {

// Margin in pixels around the view within which a symbol or label point is still considered.
constexpr double kPointMargin = 16.0;
// Size of the dot drawn for a symbol when there is no strip or font to take it from.
constexpr int kDotRadius = 3;
// The side of a symbol's cell when no strip says otherwise.
constexpr int kSymbolCell = 16;
// Gap between a symbol and a label set beside it.
constexpr int kLabelGap = 3;

// Codes of objects that stand for a place are its number × 100, markers adding kind bits.
uint32_t PlaceOf(uint32_t code)
{
    return code / 100;
}

// The right and bottom edges lie outside, as in GDI rectangles, so adjoining rectangles never
// share a pixel.
bool InRect(const RECT& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The dot drawn for a symbol without a strip or font: 0 nothing, 1 fill, 2 outline, from the
// distance of each pixel to the centre.
struct DotShape {
    uint8_t cells[2 * kDotRadius + 1][2 * kDotRadius + 1] = {};
    constexpr DotShape()
    {
        // With radius 3, squared distances up to 10 belong to the dot and those from 5 up are its
        // outline: (2,0) gives 4 and is fill, (3,1) gives 10 and is outline, (3,2) gives 13 and
        // stays empty.
        for (int dy = -kDotRadius; dy <= kDotRadius; ++dy)
            for (int dx = -kDotRadius; dx <= kDotRadius; ++dx) {
                int d = dx * dx + dy * dy;
                if (d <= kDotRadius * kDotRadius + 1)
                    cells[dy + kDotRadius][dx + kDotRadius]
                        = d >= (kDotRadius - 1) * (kDotRadius - 1) + 1 ? 2 : 1;
            }
    }
};
constexpr DotShape kDot;

void FillDot(const Raster8& target, int cx, int cy, uint8_t fill, uint8_t line)
{
    const uint8_t colours[3] = { 0, fill, line };
    for (int dy = -kDotRadius; dy <= kDotRadius; ++dy) {
        int y = cy + dy;
        if (y < 0 || y >= target.height)
            continue;
        uint8_t* row = target.Row(y);
        const uint8_t* cells = kDot.cells[dy + kDotRadius];
        // Clips the columns to the target before the loop: with cx = 1 the dot starts at dx = -1,
        // which is column 0. A dot wholly outside gives from > to and draws nothing.
        int from = std::max(-kDotRadius, -cx), to = std::min(kDotRadius, target.width - 1 - cx);
        for (int dx = from; dx <= to; ++dx)
            if (uint8_t c = cells[dx + kDotRadius])
                row[cx + dx] = colours[c];
    }
}

// Even-odd point in polygon over all the rings of an area.
bool RingsContain(const CMapFile& file, const FeatureRecord& f, double lon, double lat)
{
    bool inside = false;
    for (const PartRecord& part : file.Parts().subspan(f.firstPart, f.partCount)) {
        auto v = file.Vertices().subspan(part.firstVertex, part.vertexCount);
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            if ((v[i].lat > lat) != (v[j].lat > lat)) {
                double x
                    = v[j].lon + (lat - v[j].lat) * (v[i].lon - v[j].lon) / (v[i].lat - v[j].lat);
                if (lon < x)
                    inside = !inside;
            }
        }
    }
    return inside;
}

} // namespace

void CMapRenderer::Begin(const Setup& setup)
{
    // The copy holds pointers and spans, not the data behind them: file, palette and class states
    // must outlive the drawing and later queries.
    m_setup = setup;
    // A setup that cannot be drawn starts out complete, so Step returns false at once and the
    // phases need not test these conditions again.
    m_phase = setup.file && setup.file->IsOpen() && !setup.target.Empty()
            && setup.level < setup.file->Levels().size() && setup.palette
        ? kPhaseAreas
        : kPhaseCount;
    m_bounds = setup.view.Bounds();
    setup.view.WrapRange(m_firstTurn, m_lastTurn);
    m_drawn.assign(setup.file ? setup.file->Classes().size() : 0, 0);
    m_objects.clear();
    m_placer.Reset(setup.target.width, setup.target.height);
}

bool CMapRenderer::Step()
{
    switch (m_phase) {
    case kPhaseAreas: {
        uint8_t sea = m_setup.palette->Match(m_setup.background);
        for (int y = 0; y < m_setup.target.height; ++y)
            std::memset(m_setup.target.Row(y), sea, static_cast<size_t>(m_setup.target.width));
        DrawFeatures(ClassKind::Area);
        break;
    }
    case kPhaseLines:
        DrawFeatures(ClassKind::Line);
        break;
    case kPhasePoints:
        DrawPoints();
        break;
    default:
        return false;
    }
    // Reached only after a phase has drawn; the default case returns earlier, so the phase stays
    // at kPhaseCount until the next Begin.
    ++m_phase;
    return true;
}

void CMapRenderer::DrawAll(const Setup& setup)
{
    Begin(setup);
    while (Step()) { }
}

// A class without an entry in the caller's states counts as hidden. The drawing methods index
// those states unchecked and rely on this test having been made first.
bool CMapRenderer::Shows(uint32_t cls) const
{
    return cls < m_setup.classes.size() && m_setup.classes[cls].visible;
}

// Compares bounding boxes, with touching edges counted as in view. Turn 1 moves a feature from
// -180..-170 to 180..190, where it meets a view of 175..185.
bool CMapRenderer::FeatureInView(const FeatureRecord& f, int turn) const
{
    double shift = 360.0 * turn;
    return f.east + shift >= m_bounds.west && f.west + shift <= m_bounds.east
        && f.north >= m_bounds.south && f.south <= m_bounds.north;
}

void CMapRenderer::DrawFeatures(ClassKind kind)
{
    // Features are painted in file order, so later ones cover earlier ones; HitTest walks the same
    // list backwards for that reason.
    for (const FeatureRecord& f : m_setup.file->LevelFeatures(m_setup.level)) {
        if (static_cast<ClassKind>(Class(f.cls).kind) != kind || !Shows(f.cls))
            continue;
        for (int turn = m_firstTurn; turn <= m_lastTurn; ++turn)
            if (FeatureInView(f, turn))
                DrawFeature(f, kind, turn);
    }
}

// The result is a view of m_scratch and holds only until the next call, which overwrites it.
std::span<const ScreenPoint> CMapRenderer::Project(const PartRecord& part, int turn)
{
    const CViewTransform& view = m_setup.view;
    const double sx = view.PixelsPerDegreeLon(), sy = view.PixelsPerDegreeLat();
    // Everything that is the same for all vertices is worked out once, leaving a multiplication
    // and an addition per coordinate. With width 800, centre 10 and 20 pixels per degree, ox is
    // 400 - 200 = 200, so longitude 15 lands at 200 + 300 = 500. Latitude is subtracted because
    // screen rows grow downwards.
    const double ox = view.Width() / 2.0 + (360.0 * turn - view.CentreLon()) * sx;
    const double oy = view.Height() / 2.0 + view.CentreLat() * sy;
    m_scratch.resize(part.vertexCount);
    const Vertex* v = m_setup.file->Vertices().data() + part.firstVertex;
    for (uint32_t i = 0; i < part.vertexCount; ++i)
        m_scratch[i] = { ox + v[i].lon * sx, oy - v[i].lat * sy };
    return m_scratch;
}

void CMapRenderer::DrawFeature(const FeatureRecord& f, ClassKind kind, int turn)
{
    const ClassRecord& c = Class(f.cls);
    const ClassState& state = m_setup.classes[f.cls];
    auto parts = m_setup.file->Parts().subspan(f.firstPart, f.partCount);
    const Raster8& target = m_setup.target;
    bool dashed = (c.flags & kClassFlagDashed) != 0;
    if (kind == ClassKind::Area && state.fill != 0) {
        // All the parts join one shape before it is filled, so the rings of an area are filled
        // together rather than one over another.
        m_rasteriser.BeginShape(target);
        for (const PartRecord& part : parts)
            m_rasteriser.AddRing(Project(part, turn));
        m_rasteriser.FillShape(m_setup.palette->Match(state.fill));
    }
    if (state.line != 0 && c.lineWidth > 0) {
        uint8_t line = m_setup.palette->Match(state.line);
        for (const PartRecord& part : parts) {
            // Projected again, since after the fill m_scratch holds only the last part.
            Project(part, turn);
            // Rings are stored without repeating their first point, so the outline needs it added
            // to draw the closing edge.
            if (kind == ClassKind::Area)
                m_scratch.push_back(m_scratch.front());
            m_rasteriser.Polyline(target, m_scratch, line, c.lineWidth, dashed);
        }
    }
    m_drawn[f.cls] = 1;
}

// Points of a class lie from west to east, so each class and turn looks at just the run of
// longitudes the view (with a margin for symbols and labels) covers. The symbols of a place
// named by a centred label wait for that label: they go above it when there is room.
void CMapRenderer::DrawPoints()
{
    const auto points = m_setup.file->LevelPoints(m_setup.level);
    std::vector<ViewPoint> labels, symbols;
    const double w = m_setup.target.width, h = m_setup.target.height;
    const double margin = kPointMargin / m_setup.view.PixelsPerDegreeLon();
    auto byLon = [](const PointRecord& p, double lon) { return p.lon < lon; };
    for (size_t first = 0; first < points.size();) {
        uint32_t cls = points[first].cls;
        size_t last = first;
        while (last < points.size() && points[last].cls == cls)
            ++last;
        bool text = static_cast<ClassKind>(Class(cls).kind) == ClassKind::Text;
        for (int turn = m_firstTurn; Shows(cls) && turn <= m_lastTurn; ++turn) {
            double shift = 360.0 * turn;
            auto from = std::lower_bound(points.begin() + first, points.begin() + last,
                m_bounds.west - shift - margin, byLon);
            for (auto it = from;
                 it != points.begin() + last && it->lon + shift <= m_bounds.east + margin; ++it) {
                ScreenPoint at = m_setup.view.ToScreen(it->lon + shift, it->lat);
                if (at.y < -kPointMargin || at.y > h + kPointMargin || at.x < -kPointMargin
                    || at.x > w + kPointMargin)
                    continue;
                if (text || m_setup.drawSymbols)
                    (text ? labels : symbols)
                        .push_back({ it->rank, static_cast<uint32_t>(it - points.begin()), at });
            }
        }
        first = last;
    }
    std::vector<uint32_t> centred;
    for (const ViewPoint& label : labels)
        if ((Class(points[label.index].cls).flags & kClassFlagCentred) && points[label.index].code)
            centred.push_back(PlaceOf(points[label.index].code));
    std::sort(centred.begin(), centred.end());
    FindCrowdedOut(symbols);
    m_waiting.clear();
    for (const ViewPoint& symbol : symbols) {
        const uint32_t place = PlaceOf(points[symbol.index].code);
        if (std::binary_search(centred.begin(), centred.end(), place))
            m_waiting.push_back(symbol);
        else if (!CrowdedOut(points[symbol.index]))
            DrawSymbol(points[symbol.index], symbol.at);
    }
    PlaceLabels(labels);
    // Those whose label found no room stand on their own point after all.
    for (const ViewPoint& symbol : m_waiting)
        DrawSymbol(points[symbol.index], symbol.at);
    m_waiting.clear();
}

int CMapRenderer::SymbolCell() const
{
    return m_setup.symbols.Empty() ? kSymbolCell : m_setup.symbols.height;
}

// A minor place (a symbol that yields) whose symbol would lie on the symbol of a better-ranked
// place is left out with its name: the capital keeps its place clear of its own suburbs.
// Decided in rank order, before anything is drawn; symbols of rank 0 (files that rank no
// symbols) are never left out.
void CMapRenderer::FindCrowdedOut(std::vector<ViewPoint> symbols)
{
    m_crowdedOut.clear();
    if (symbols.empty())
        return;
    const auto points = m_setup.file->LevelPoints(m_setup.level);
    std::stable_sort(symbols.begin(), symbols.end(),
        [](const ViewPoint& a, const ViewPoint& b) { return a.rank < b.rank; });
    const bool cells = !m_setup.symbols.Empty() || m_setup.symbolNotify
        || (m_setup.symbolGlyphs && m_setup.symbolGlyphs->HasSource());
    const int half = cells ? SymbolCell() / 2 : kDotRadius;
    m_symbolSpace.Reset(m_setup.target.width, m_setup.target.height);
    for (const ViewPoint& s : symbols) {
        const PointRecord& p = points[s.index];
        const int x = static_cast<int>(std::floor(s.at.x)),
                  y = static_cast<int>(std::floor(s.at.y));
        const RECT rect { x - half, y - half, x + half + (cells ? 0 : 1),
            y + half + (cells ? 0 : 1) };
        const LabelOwner owner { p.rank, PlaceOf(p.code) };
        if ((Class(p.cls).flags & kClassFlagYield) && p.rank > 0 && owner.place != 0
            && m_symbolSpace.Overlaps(rect, { static_cast<uint16_t>(p.rank - 1), owner.place })) {
            m_crowdedOut.push_back(owner.place);
            continue;
        }
        m_symbolSpace.Occupy(rect, owner);
    }
    std::sort(m_crowdedOut.begin(), m_crowdedOut.end());
}

bool CMapRenderer::CrowdedOut(const PointRecord& p) const
{
    return p.code != 0 && (Class(p.cls).flags & kClassFlagYield)
        && std::binary_search(m_crowdedOut.begin(), m_crowdedOut.end(), PlaceOf(p.code));
}

// Draws the waiting symbols of a place that stand at the label's point, shifted by (0, dy).
void CMapRenderer::DrawWaitingSymbols(uint32_t place, ScreenPoint at, double dy)
{
    const auto points = m_setup.file->LevelPoints(m_setup.level);
    const double near = SymbolCell();
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        const PointRecord& p = points[it->index];
        if (PlaceOf(p.code) != place || std::abs(it->at.x - at.x) > near
            || std::abs(it->at.y - at.y) > near) {
            ++it;
            continue;
        }
        DrawSymbol(p, { it->at.x, it->at.y + dy });
        it = m_waiting.erase(it);
    }
}

bool CMapRenderer::HasWaitingSymbol(uint32_t place) const
{
    const auto points = m_setup.file->LevelPoints(m_setup.level);
    return std::any_of(m_waiting.begin(), m_waiting.end(),
        [&](const ViewPoint& s) { return PlaceOf(points[s.index].code) == place; });
}

// The program's own symbol drawing is asked first, then the strip, then the symbol font;
// without either a dot in the class's colours stands in. Symbols take a cell of the strip's
// height (the standard 16 pixels without a strip) centred on their place.
void CMapRenderer::DrawSymbol(const PointRecord& p, ScreenPoint at)
{
    const ClassRecord& c = Class(p.cls);
    int cell = SymbolCell();
    int left = static_cast<int>(std::floor(at.x)) - cell / 2;
    int top = static_cast<int>(std::floor(at.y)) - cell / 2;
    RECT rect { left, top, left + cell, top + cell };
    bool drawn = m_setup.symbolNotify && m_setup.symbolNotify(p.cls, left, top, c.symbol);
    drawn = drawn || DrawStripSymbol(c.symbol, left, top) || DrawFontSymbol(p, left, top);
    if (!drawn) {
        const ClassState& state = m_setup.classes[p.cls];
        FillDot(m_setup.target, static_cast<int>(std::floor(at.x)),
            static_cast<int>(std::floor(at.y)), m_setup.palette->Match(state.fill),
            m_setup.palette->Match(state.line));
        rect = { left + cell / 2 - kDotRadius, top + cell / 2 - kDotRadius,
            left + cell / 2 + kDotRadius + 1, top + cell / 2 + kDotRadius + 1 };
    }
    m_placer.Occupy(rect, { p.rank, PlaceOf(p.code) }, (c.flags & kClassFlagYield) != 0);
    m_objects.push_back({ p.cls, p.code, rect });
    m_drawn[p.cls] = 1;
}

// Copies the cell, leaving out index 0, clipped to the target.
bool CMapRenderer::DrawStripSymbol(uint16_t symbol, int left, int top)
{
    const Raster8& strip = m_setup.symbols;
    int cell = strip.height;
    // The whole cell must lie in the strip: one 64 pixels wide and 16 high holds symbols 0 to 3,
    // as symbol 4 would need 80. A refusal lets DrawSymbol go on to the font or the dot.
    if (strip.Empty() || symbol >= m_setup.symbolCount || (symbol + 1) * cell > strip.width)
        return false;
    const Raster8& target = m_setup.target;
    const uint8_t* map = m_setup.symbolIndex;
    for (int y = std::max(top, 0); y < std::min(top + cell, target.height); ++y) {
        // Offset by left so that one x serves both rows: for symbol 2, cell 16 and left 100, x =
        // 100 reads strip column 32.
        const uint8_t* src = strip.Row(y - top) + symbol * cell - left;
        uint8_t* dst = target.Row(y);
        for (int x = std::max(left, 0); x < std::min(left + cell, target.width); ++x)
            if (src[x])
                dst[x] = map ? map[src[x]] : src[x];
    }
    return true;
}

bool CMapRenderer::DrawFontSymbol(const PointRecord& p, int left, int top)
{
    CGlyphCache* glyphs = m_setup.symbolGlyphs;
    if (!glyphs || !glyphs->HasSource())
        return false;
    const ClassRecord& c = Class(p.cls);
    const ClassState& state = m_setup.classes[p.cls];
    char ch = static_cast<char>('A' + std::min<int>(c.symbol, 25));
    std::string_view text(&ch, 1);
    int width = glyphs->TextWidth(kSymbolCell, false, text);
    if (width <= 0)
        return false;
    int halo = state.line != 0 ? m_setup.palette->Match(state.line) : -1;
    glyphs->Draw(m_setup.target, left + (kSymbolCell - width) / 2, top + kSymbolCell * 4 / 5,
        kSymbolCell, false, text, m_setup.palette->Match(state.fill), halo);
    return true;
}

void CMapRenderer::PlaceLabels(std::vector<ViewPoint>& labels)
{
    if (!m_setup.glyphs || !m_setup.glyphs->HasSource())
        return;
    std::stable_sort(labels.begin(), labels.end(),
        [](const ViewPoint& a, const ViewPoint& b) { return a.rank < b.rank; });
    const auto points = m_setup.file->LevelPoints(m_setup.level);
    for (const ViewPoint& label : labels)
        PlaceLabel(points[label.index], label.at);
}

// A label beside a symbol tries the right, the left, above and below; a label of an area or a
// sea is centred on its point or left out, its own place's marker set just above it or, when
// there is no room for both, under the name; any other label is centred on its point, or put
// below or above it when a symbol sits there. The halo is part of the room a label takes.
bool CMapRenderer::PlaceLabel(const PointRecord& p, ScreenPoint at)
{
    const ClassRecord& c = Class(p.cls);
    const ClassState& state = m_setup.classes[p.cls];
    std::string_view text = m_setup.file->Text(p.text);
    bool bold = (c.flags & kClassFlagBoldText) != 0;
    int size = std::max<int>(c.textSize, 6);
    int width = m_setup.glyphs->TextWidth(size, bold, text);
    if (width <= 0)
        return false;
    int x = static_cast<int>(std::floor(at.x)), y = static_cast<int>(std::floor(at.y));
    int half = m_setup.symbols.Empty() ? kDotRadius : m_setup.symbols.height / 2;
    if (m_setup.symbols.Empty() && m_setup.symbolGlyphs && m_setup.symbolGlyphs->HasSource())
        half = kSymbolCell / 2;
    // Above and below keep clear of a symbol at the point and of labels to either side.
    int clear = std::max(half, size / 2 + 1);
    POINT below { x - width / 2, y + clear + 2 }, above { x - width / 2, y - clear - size - 2 };
    POINT candidates[4] = { { x - width / 2, y - size / 2 }, below, above };
    int count = 3;
    LabelOwner asker { p.rank, 0 };
    bool centred = false;
    if (c.flags & kClassFlagBeside) {
        if (p.code != 0
            && std::binary_search(m_crowdedOut.begin(), m_crowdedOut.end(), PlaceOf(p.code)))
            return false;
        candidates[0] = { x + half + kLabelGap, y - size / 2 };
        candidates[1] = { x - half - kLabelGap - width, y - size / 2 };
        candidates[2] = above;
        candidates[3] = below;
        count = 4;
    } else if (c.flags & kClassFlagCentred) {
        count = 1;
        asker.place = PlaceOf(p.code);
        centred = asker.place != 0 && HasWaitingSymbol(asker.place);
    }
    int halo = state.fill != 0 ? m_setup.palette->Match(state.fill) : -1;
    for (int i = 0; i < count; ++i) {
        RECT rect { candidates[i].x - 1, candidates[i].y - 1, candidates[i].x + width + 1,
            candidates[i].y + size + 1 };
        // A label with a halo may cover minor symbols (those that yield) and stay readable;
        // no label covers another label or the symbol of a place ranked before its own.
        bool placed = false;
        if (centred) {
            const int cell = SymbolCell();
            RECT both { std::min<LONG>(rect.left, x - cell / 2), rect.top - cell,
                std::max<LONG>(rect.right, x - cell / 2 + cell), rect.bottom };
            placed = m_placer.TryPlace(both, asker, halo >= 0);
            if (placed)
                DrawWaitingSymbols(asker.place, at, rect.top - cell / 2.0 - at.y);
        }
        if (!placed && !m_placer.TryPlace(rect, asker, halo >= 0))
            continue;
        if (centred)
            DrawWaitingSymbols(asker.place, at, 0);
        int baseline = candidates[i].y + (size * 4 + 2) / 5;
        m_setup.glyphs->Draw(m_setup.target, candidates[i].x, baseline, size, bold, text,
            m_setup.palette->Match(state.line), halo);
        m_objects.push_back({ p.cls, p.code, rect });
        m_drawn[p.cls] = 1;
        return true;
    }
    return false;
}

// The longitude may lie turns away from the file's range, so it is brought back for each turn in
// view. The bounding box is tested first, sparing most features the walk through their rings.
bool CMapRenderer::AreaContains(const FeatureRecord& f, double lon, double lat) const
{
    for (int turn = m_firstTurn; turn <= m_lastTurn; ++turn) {
        double l = lon - 360.0 * turn;
        if (l >= f.west && l <= f.east && lat >= f.south && lat <= f.north
            && RingsContain(*m_setup.file, f, l, lat))
            return true;
    }
    return false;
}

bool CMapRenderer::HitTest(int x, int y, uint32_t& code) const
{
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
        if (it->code != 0 && InRect(it->rect, x, y)) {
            code = OwnSymbolUnder(it, x, y);
            return true;
        }
    if (!m_setup.file || !m_setup.file->IsOpen() || m_setup.level >= m_setup.file->Levels().size())
        return false;
    LonLat at = m_setup.view.ToLonLat(x + 0.5, y + 0.5);
    auto features = m_setup.file->LevelFeatures(m_setup.level);
    for (auto it = features.rbegin(); it != features.rend(); ++it) {
        if (it->code == 0 || !Shows(it->cls)
            || static_cast<ClassKind>(Class(it->cls).kind) != ClassKind::Area)
            continue;
        if (AreaContains(*it, at.lon, at.lat)) {
            code = it->code;
            return true;
        }
    }
    return false;
}

// A centred label lies over its own place's marker; the marker, which says more (its kinds),
// stays what a click there finds.
uint32_t CMapRenderer::OwnSymbolUnder(
    std::vector<DrawnObject>::const_reverse_iterator hit, int x, int y) const
{
    if (static_cast<ClassKind>(Class(hit->cls).kind) != ClassKind::Text)
        return hit->code;
    for (auto it = std::next(hit); it != m_objects.rend(); ++it)
        if (PlaceOf(it->code) == PlaceOf(hit->code) && InRect(it->rect, x, y)
            && static_cast<ClassKind>(Class(it->cls).kind) == ClassKind::Symbol)
            return it->code;
    return hit->code;
}

bool CMapRenderer::ObjectRect(uint32_t code, RECT& rect) const
{
    if (code == 0)
        return false;
    for (const DrawnObject& o : m_objects)
        if (o.code == code) {
            rect = o.rect;
            return true;
        }
    if (!m_setup.file || !m_setup.file->IsOpen())
        return false;
    for (const FeatureRecord& f : m_setup.file->LevelFeatures(m_setup.level)) {
        if (f.code != code)
            continue;
        ScreenPoint nw = m_setup.view.ToScreenNearest(f.west, f.north);
        double right = nw.x + (f.east - f.west) * m_setup.view.PixelsPerDegreeLon();
        double bottom = nw.y + (f.north - f.south) * m_setup.view.PixelsPerDegreeLat();
        rect = { static_cast<LONG>(std::floor(nw.x)), static_cast<LONG>(std::floor(nw.y)),
            static_cast<LONG>(std::ceil(right)), static_cast<LONG>(std::ceil(bottom)) };
        return true;
    }
    return false;
}

// m_drawn has one entry per class of the file given to Begin, and is empty before that or without
// a file, so the file is then not touched.
std::vector<uint32_t> CMapRenderer::LegendClasses() const
{
    std::vector<uint32_t> classes;
    for (uint32_t c = 0; c < m_drawn.size(); ++c)
        if (m_drawn[c] && Class(c).listed)
            classes.push_back(c);
    return classes;
}

} // namespace vmap
