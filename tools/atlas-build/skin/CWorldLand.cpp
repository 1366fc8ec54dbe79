/*
 * Turns a TopoJSON topology into longitude/latitude polygons, then draws them as filled shapes or
 * tells how much land lies at a point. Parse decodes the shared arcs first, because the geometry
 * under "land" holds only indices into them; AddGeometry walks that object down to its polygons
 * and StitchRing joins arcs into rings. Fill does the drawing for both uses: BuildMask calls it to
 * render the raster that Coverage samples, so the map and the samples come from the same shapes.
 * That raster is made on demand and kept until the next Parse clears it.
 */
#include "skin/CWorldLand.h"

#include "palette/BmpFile.h"

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

namespace atlasbuild::skin {

namespace {

using Json = nlohmann::json;

// The member of an object, or null: the library's own lookup asserts on a missing key.
const Json* Member(const Json& j, const char* key)
{
    if (!j.is_object())
        return nullptr;
    // The pointer refers into j itself, so it is usable only while the parsed document lives.
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// Appends the topology's arcs in file order, since the geometries refer to them by position; one
// bad arc therefore fails the whole decode instead of being skipped, which would shift the later
// indices.
bool DecodeArcs(const Json& topo, std::vector<CWorldLand::Ring>& arcs, std::string& error)
{
    const Json* transform = Member(topo, "transform");
    double sx = 1, sy = 1, tx = 0, ty = 0;
    const bool quantized = transform != nullptr;
    if (quantized) {
        const Json* s = Member(*transform, "scale");
        const Json* t = Member(*transform, "translate");
        if (!s || !t || !s->is_array() || s->size() != 2 || !t->is_array() || t->size() != 2
            || !(*s)[0].is_number() || !(*s)[1].is_number() || !(*t)[0].is_number()
            || !(*t)[1].is_number()) {
            error = "bad transform";
            return false;
        }
        sx = (*s)[0].get<double>(), sy = (*s)[1].get<double>(), tx = (*t)[0].get<double>(),
        ty = (*t)[1].get<double>();
    }
    const Json* list = Member(topo, "arcs");
    if (!list || !list->is_array()) {
        error = "no arcs";
        return false;
    }
    for (const Json& arc : *list) {
        if (!arc.is_array()) {
            error = "bad arc";
            return false;
        }
        CWorldLand::Ring points;
        // Quantized positions are steps from the previous one, and the running sum starts again at
        // zero for each arc. With scale 0.01 and translate -180, x values 100 and 5 sum to 100 and
        // 105 and give longitudes -179 and -178.95. Without a transform the positions are already
        // absolute.
        double x = 0, y = 0;
        for (const Json& p : arc) {
            if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number()) {
                error = "bad arc position";
                return false;
            }
            if (quantized) {
                x += p[0].get<double>(), y += p[1].get<double>();
                points.push_back({ x * sx + tx, y * sy + ty });
            } else {
                points.push_back({ p[0].get<double>(), p[1].get<double>() });
            }
        }
        arcs.push_back(std::move(points));
    }
    return true;
}

// Joins the arcs named by indices into one ring, appending to ring, which the caller passes in
// empty. Any index that is not an integer or lies past the last arc fails the ring.
bool StitchRing(
    const Json& indices, const std::vector<CWorldLand::Ring>& arcs, CWorldLand::Ring& ring)
{
    if (!indices.is_array())
        return false;
    for (const Json& v : indices) {
        if (!v.is_number_integer())
            return false;
        const long long i = v.get<long long>();
        // A negative index means the arc is walked backwards, and its complement is the position:
        // -1 is arc 0 reversed, -3 is arc 2 reversed. Plain negation could not express arc 0.
        const long long index = i < 0 ? ~i : i;
        if (index >= static_cast<long long>(arcs.size()))
            return false;
        const CWorldLand::Ring& arc = arcs[static_cast<size_t>(index)];
        // A copy, because the arc may be shared with a neighbouring ring that needs it in the
        // other direction.
        CWorldLand::Ring part(arc.begin(), arc.end());
        if (i < 0)
            std::reverse(part.begin(), part.end());
        // Consecutive arcs share their joining point.
        ring.insert(ring.end(), part.begin() + (ring.empty() || part.empty() ? 0 : 1), part.end());
    }
    return true;
}

bool AddPolygon(const Json& rings, const std::vector<CWorldLand::Ring>& arcs,
    std::vector<CWorldLand::Polygon>& out)
{
    if (!rings.is_array())
        return false;
    CWorldLand::Polygon polygon;
    for (const Json& r : rings) {
        CWorldLand::Ring ring;
        if (!StitchRing(r, arcs, ring))
            return false;
        // Rings with fewer than three points enclose no area and are dropped without an error.
        // This also guarantees Fill a first and a last point in each ring it draws.
        if (ring.size() >= 3)
            polygon.push_back(std::move(ring));
    }
    if (!polygon.empty())
        out.push_back(std::move(polygon));
    return true;
}

// Collections may nest; a limit keeps a hostile file from exhausting the stack.
constexpr int kMaxNesting = 32;

bool AddGeometry(const Json& g, const std::vector<CWorldLand::Ring>& arcs,
    std::vector<CWorldLand::Polygon>& out, int depth = 0)
{
    // The outermost geometry has depth 0, so 32 levels of collections inside it are still accepted
    // and the next one fails the parse.
    if (depth > kMaxNesting)
        return false;
    const Json* typeValue = Member(g, "type");
    if (!typeValue || !typeValue->is_string())
        return false;
    const std::string type = typeValue->get<std::string>();
    if (type == "GeometryCollection") {
        const Json* children = Member(g, "geometries");
        if (!children || !children->is_array())
            return false;
        for (const Json& child : *children)
            if (!AddGeometry(child, arcs, out, depth + 1))
                return false;
        return true;
    }
    const Json* rings = Member(g, "arcs");
    // Points have coordinates in place of arcs and are passed over; another type without arcs is
    // malformed.
    if (!rings)
        return type == "Point" || type == "MultiPoint";
    if (type == "Polygon")
        return AddPolygon(*rings, arcs, out);
    if (type == "MultiPolygon") {
        if (!rings->is_array())
            return false;
        for (const Json& p : *rings)
            if (!AddPolygon(p, arcs, out))
                return false;
        return true;
    }
    return true; // lines carry no land
}

// A ring's longitudes made continuous; the net turn tells a ring around a pole (±360) from one
// that merely crosses the date line (0).
CWorldLand::Ring Unwrap(const CWorldLand::Ring& ring, double& netTurn)
{
    CWorldLand::Ring out;
    out.reserve(ring.size() + 4);
    double offset = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        if (i > 0) {
            // A step of more than half a turn is taken as a jump across the date line. Going from
            // 179 to -178 gives d = -357, so offset becomes 360 and the point is stored as 182;
            // stepping back to 179 gives d = 357 and returns offset to 0.
            const double d = ring[i].lon - ring[i - 1].lon;
            if (d > 180)
                offset -= 360;
            else if (d < -180)
                offset += 360;
        }
        out.push_back({ ring[i].lon + offset, ring[i].lat });
    }
    netTurn = out.empty() ? 0 : out.back().lon - out.front().lon;
    return out;
}

} // namespace

// A file that cannot be read returns before Parse, so land loaded earlier stays in place; a
// failure inside Parse leaves no polygons at all.
bool CWorldLand::Load(const std::filesystem::path& path, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!palette::ReadWholeFile(path, bytes)) {
        error = "cannot read " + path.string();
        return false;
    }
    return Parse(std::string(bytes.begin(), bytes.end()), error);
}

bool CWorldLand::Parse(const std::string& text, std::string& error)
{
    // The mask must go together with the polygons, or Coverage would keep answering from the
    // previous land.
    m_polygons.clear();
    m_mask.clear();
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    const Json topo = Json::parse(text, nullptr, false);
    if (topo.is_discarded() || !topo.is_object()) {
        error = "not JSON";
        return false;
    }
    std::vector<Ring> arcs;
    if (!DecodeArcs(topo, arcs, error))
        return false;
    const Json* objects = Member(topo, "objects");
    const Json* landObject = objects ? Member(*objects, "land") : nullptr;
    if (!landObject) {
        error = "no object \"land\"";
        return false;
    }
    if (!AddGeometry(*landObject, arcs, m_polygons)) {
        error = "malformed land geometry";
        // Polygons added before the bad geometry was met are removed, so a failed parse leaves no
        // partial land.
        m_polygons.clear();
        return false;
    }
    if (m_polygons.empty()) {
        error = "no land polygons";
        return false;
    }
    return true;
}

void CWorldLand::Fill(cairo_t* cr, const SkinRect& area) const
{
    cairo_save(cr);
    cairo_rectangle(cr, area.left, area.top, area.Width(), area.Height());
    cairo_clip(cr);
    // From here on one unit is one degree, with the origin at the north-west corner: x is
    // longitude + 180 and y is 90 - latitude.
    cairo_translate(cr, area.left, area.top);
    cairo_scale(cr, area.Width() / 360.0, area.Height() / 180.0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    for (const Polygon& polygon : m_polygons)
        for (int copy = -1; copy <= 1; ++copy) {
            for (const Ring& ring : polygon) {
                double turn = 0;
                const Ring flat = Unwrap(ring, turn);
                const double shift = 180 + copy * 360.0;
                cairo_move_to(cr, flat.front().lon + shift, 90 - flat.front().lat);
                for (const Point& p : flat)
                    cairo_line_to(cr, p.lon + shift, 90 - p.lat);
                if (std::fabs(turn) > 180) {
                    // Around a pole: close along the pole's edge of the map.
                    const double pole = flat.front().lat < 0 ? 180.5 : -0.5;
                    cairo_line_to(cr, flat.back().lon + shift, pole);
                    cairo_line_to(cr, flat.front().lon + shift, pole);
                }
                cairo_close_path(cr);
            }
            // The rings of a polygon share one path so that the even-odd rule cuts out its holes.
            // Each copy and each polygon is filled separately, since overlapping shapes in a
            // single path would cancel out.
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

void CWorldLand::BuildMask() const
{
    m_maskWidth = 2048;
    m_maskHeight = 1024;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, m_maskWidth, m_maskHeight);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    Fill(cr, SkinRect { 0, 0, m_maskWidth, m_maskHeight });
    cairo_destroy(cr);
    // Drawing must be flushed before the pixels are read directly. Rows are then copied one at a
    // time because cairo may pad them, while m_mask is packed to exactly m_maskWidth bytes a row.
    cairo_surface_flush(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    m_mask.resize(static_cast<size_t>(m_maskWidth) * m_maskHeight);
    for (int y = 0; y < m_maskHeight; ++y)
        std::memcpy(&m_mask[static_cast<size_t>(y) * m_maskWidth],
            data + static_cast<size_t>(y) * stride, static_cast<size_t>(m_maskWidth));
    cairo_surface_destroy(s);
}

double CWorldLand::Coverage(double lon, double lat) const
{
    if (m_mask.empty())
        BuildMask();
    // Any longitude is accepted: fmod keeps the sign, so -200 becomes -20 and then 340, the same
    // place as 160 east.
    lon = std::fmod(lon + 180.0, 360.0);
    if (lon < 0)
        lon += 360;
    // Pixel centres sit at half units, hence the -0.5. Longitude 0 gives 1023.5, an equal mix of
    // columns 1023 and 1024; longitude -180 gives -0.5, a mix of column -1, wrapped to 2047, and
    // column 0. Latitude is clamped instead, as the rows do not join at the poles.
    const double fx = lon / 360.0 * m_maskWidth - 0.5;
    const double fy
        = std::clamp((90.0 - lat) / 180.0 * m_maskHeight - 0.5, 0.0, m_maskHeight - 1.0);
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const double ax = fx - x0, ay = fy - y0;
    auto at = [this](int x, int y) {
        x = (x % m_maskWidth + m_maskWidth) % m_maskWidth;
        y = std::clamp(y, 0, m_maskHeight - 1);
        return m_mask[static_cast<size_t>(y) * m_maskWidth + x] / 255.0;
    };
    return (at(x0, y0) * (1 - ax) + at(x0 + 1, y0) * ax) * (1 - ay)
        + (at(x0, y0 + 1) * (1 - ax) + at(x0 + 1, y0 + 1) * ax) * ay;
}

} // namespace atlasbuild::skin
