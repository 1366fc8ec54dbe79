#include "pictures/CLanguageMap.h"

#include "palette/CPaletteReducer.h"
#include "palette/ProgramPalette.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace atlasbuild::pictures {

namespace {

// ISO numeric code and common name -> two-letter code, from the country facts package. A
// country without a numeric code (Kosovo) is known by its name only: the outlines without a
// code are matched by name, never all under one empty code.
struct CountryCodes {
    std::map<std::string, std::string> byNumber;
    std::map<std::string, std::string> byName;

    std::string Find(const map::CTopology::Geometry& g) const
    {
        const auto& table = g.id.empty() ? byName : byNumber;
        const auto it = table.find(g.id.empty() ? g.name : g.id);
        return it == table.end() ? std::string() : it->second;
    }
};

std::string Text(const nlohmann::json& object, const char* key)
{
    return object.is_object() && object.contains(key) && object[key].is_string()
        ? object[key].get<std::string>()
        : std::string();
}

CountryCodes ReadCountryCodes(const std::filesystem::path& path)
{
    CountryCodes codes;
    std::ifstream in(path);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_array())
        return codes;
    for (const auto& c : doc) {
        const std::string alpha2 = Text(c, "cca2");
        if (alpha2.empty())
            continue;
        if (const std::string number = Text(c, "ccn3"); !number.empty())
            codes.byNumber[number] = alpha2;
        if (const std::string name
            = c.is_object() && c.contains("name") ? Text(c["name"], "common") : std::string();
            !name.empty())
            codes.byName[name] = alpha2;
    }
    return codes;
}

// Empty items are dropped, so "DE,,FR" gives two codes. Spaces are not trimmed and would become
// part of a code.
std::vector<std::string> SplitCodes(const std::string& list)
{
    std::vector<std::string> codes;
    std::stringstream in(list);
    std::string code;
    while (std::getline(in, code, ','))
        if (!code.empty())
            codes.push_back(code);
    return codes;
}

// The ring with each step across the date line taken the short way, so its longitudes run on
// without a jump. A ring round a pole then ends a whole turn from where it began, and is
// closed along the pole's latitude.
std::vector<map::Pt> Unwrapped(const std::vector<map::Pt>& ring)
{
    std::vector<map::Pt> out;
    out.reserve(ring.size() + 2);
    for (const map::Pt& p : ring) {
        map::Pt q = p;
        if (!out.empty())
            q.lon = out.back().lon + std::remainder(p.lon - out.back().lon, 360.0);
        out.push_back(q);
    }
    if (!out.empty() && std::abs(out.back().lon - out.front().lon) > 180) {
        const double pole = out.front().lat < 0 ? -90 : 90;
        out.push_back({ out.back().lon, pole });
        out.push_back({ out.front().lon, pole });
    }
    return out;
}

std::pair<double, double> LonRange(const std::vector<map::Pt>& ring)
{
    double west = ring.front().lon, east = west;
    for (const map::Pt& p : ring)
        west = std::min(west, p.lon), east = std::max(east, p.lon);
    return { west, east };
}

bool SpansTheWorld(const std::pair<double, double>& range)
{
    return range.second - range.first >= 359;
}

// The turn (-360, 0 or 360) that brings the ring's middle nearest to `centre`.
double NearestTurn(const std::pair<double, double>& range, double centre)
{
    const double middle = (range.first + range.second) / 2;
    return middle - centre > 180 ? -360.0 : middle - centre < -180 ? 360.0 : 0.0;
}

// The turns that bring the ring beside `centre`: the nearest one, or all three for a ring
// that spans the world.
std::vector<double> Turns(const std::vector<map::Pt>& ring, double centre)
{
    const auto range = LonRange(ring);
    if (SpansTheWorld(range))
        return { -360, 0, 360 };
    return { NearestTurn(range, centre) };
}

palette::Rgb Colour(int index)
{
    return palette::ProgramPalette()[index];
}

} // namespace

bool CLanguageMap::Load(const std::filesystem::path& sources, std::string& error)
{
    const std::filesystem::path topo = sources / "npm/world-atlas/countries-50m.json";
    const std::filesystem::path facts = sources / "npm/world-countries/countries.json";
    m_inputs = { topo, facts };
    map::CTopology topology;
    if (!topology.Load(topo, "countries")) {
        error = "cannot read the countries of " + topo.string();
        return false;
    }
    const CountryCodes codes = ReadCountryCodes(facts);
    for (const auto& g : topology.Geometries()) {
        // An outline of no country (Somaliland, N. Cyprus) is still land beside the picked
        // ones, under a key no country list names.
        std::string key = codes.Find(g);
        if (key.empty())
            key = "#" + g.name;
        Shape& shape = m_countries[key];
        for (const auto& polygon : g.polygons)
            for (const auto& ring : polygon)
                shape.rings.push_back(map::CTopology::AssembleRing(ring, topology.Arcs()));
    }
    return true;
}

palette::IndexedImage CLanguageMap::Render(
    const std::string& countries, int width, int height) const
{
    const std::vector<std::string> picked = SplitCodes(countries);
    // The box around the picked countries, widened to the picture's shape on the ground; each
    // ring counts on the side of the world nearest the first one, so a country across the
    // date line is framed as one piece.
    double west = 180, east = -180, south = 90, north = -90;
    std::optional<double> reference;
    for (const std::string& cc : picked)
        if (const auto it = m_countries.find(cc); it != m_countries.end())
            for (const auto& outline : it->second.rings) {
                if (outline.empty())
                    continue;
                const std::vector<map::Pt> ring = Unwrapped(outline);
                const auto range = LonRange(ring);
                if (!reference)
                    reference = (range.first + range.second) / 2;
                const double turn = SpansTheWorld(range) ? 0 : NearestTurn(range, *reference);
                west = std::min(west, range.first + turn),
                east = std::max(east, range.second + turn);
                for (const map::Pt& p : ring)
                    south = std::min(south, p.lat), north = std::max(north, p.lat);
            }
    if (west > east)
        west = -180, east = 180, south = -56, north = 80;
    const double margin = std::max(4.0, (east - west) * 0.15);
    west -= margin, east += margin, south -= margin / 2, north += margin / 2;
    const double midLat = std::cos((south + north) / 2 * M_PI / 180);
    const double want = static_cast<double>(width) / height;
    double spanLon = east - west, spanLat = north - south;
    if (spanLon * midLat / spanLat < want)
        spanLon = spanLat * want / std::max(0.2, midLat);
    else
        spanLat = spanLon * std::max(0.2, midLat) / want;
    const double cx = (west + east) / 2, cy = std::clamp((south + north) / 2, -60.0, 75.0);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    const palette::Rgb sea = Colour(palette::kSeaIndex);
    cairo_set_source_rgb(cr, sea.r / 255.0, sea.g / 255.0, sea.b / 255.0);
    cairo_paint(cr);
    cairo_translate(cr, width / 2.0, height / 2.0);
    cairo_scale(cr, width / spanLon, -height / spanLat);
    cairo_translate(cr, -cx, -cy);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    for (const auto& [cc, shape] : m_countries) {
        const bool chosen = std::find(picked.begin(), picked.end(), cc) != picked.end();
        const palette::Rgb c
            = Colour(chosen ? palette::kUiMarker : palette::RampIndex(palette::kRampSand, 9));
        for (const auto& outline : shape.rings) {
            if (outline.empty())
                continue;
            // A ring is moved round the world whole; moving its points one by one would
            // stretch a ring that lies across the far meridian over the whole picture.
            const std::vector<map::Pt> ring = Unwrapped(outline);
            for (const double turn : Turns(ring, cx)) {
                cairo_move_to(cr, ring.front().lon + turn, ring.front().lat);
                for (const map::Pt& p : ring)
                    cairo_line_to(cr, p.lon + turn, p.lat);
                cairo_close_path(cr);
            }
        }
        cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t px;
            std::memcpy(&px, data + static_cast<size_t>(y) * stride + 4 * x, 4);
            uint8_t* out = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            out[0] = static_cast<uint8_t>(px >> 16), out[1] = static_cast<uint8_t>(px >> 8);
            out[2] = static_cast<uint8_t>(px), out[3] = 255;
        }
    cairo_surface_destroy(surface);
    palette::CPaletteReducer reducer;
    return reducer.Reduce(rgba, width, height);
}

} // namespace atlasbuild::pictures
