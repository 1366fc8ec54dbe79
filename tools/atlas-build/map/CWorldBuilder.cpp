#include "map/CWorldBuilder.h"

#include "CProgress.h"
#include "map/CGshhgRivers.h"
#include "map/CPn2File.h"
#include "map/MapStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <set>

namespace atlasbuild::map {

namespace {

// Lines are cut into runs of at most this many points, so a long coast costs only where it
// shows.
constexpr size_t kLineRun = 128;
// Levels whose rivers come from GSHHG when it is installed.
constexpr int kFineRiverLevels = 3;
// Names and symbols are ranked alike at every level: oceans, then seas, then countries,
// larger first, then capitals and cities, capitals first and then by population, then
// physical features, larger ones first. A symbol takes its place's rank, so a better-ranked
// name may cover it; the symbols of places not named at a level take the last rank.
constexpr uint16_t kOceanRank = 0;
constexpr uint16_t kSeaRank = 5;
constexpr uint16_t kCountryRank = 10;
constexpr uint16_t kCityRank = 300;
constexpr uint16_t kFeatureRank = 40000;
constexpr uint16_t kUnnamedRank = 65535;

std::vector<vmap::Vertex> ToVertices(const Path& path)
{
    std::vector<vmap::Vertex> out;
    out.reserve(path.size());
    for (const Pt& p : path)
        out.push_back({ static_cast<float>(p.lon), static_cast<float>(p.lat) });
    return out;
}

// Both sides must fall below the minimum, so a long thin shape stays: with a minimum of 0.5, a box
// of 0.2 by 0.6 is kept. An empty path counts as too small, since Bounds then returns an inverted
// box with negative sides.
bool TooSmall(const Path& path, double minimum)
{
    Box b = Bounds(path);
    return b.east - b.west < minimum && b.north - b.south < minimum;
}

// Halves the ring's box along its longer side until the pieces fit a tile of the grid.
void CutIntoTiles(const Path& ring, const Box& box, double tile, std::vector<Path>& out)
{
    // Clipping can leave nothing on one side of a cut, which ends that branch here.
    if (ring.size() < 3)
        return;
    double w = box.east - box.west, h = box.north - box.south;
    if (w <= tile && h <= tile) {
        out.push_back(ring);
        return;
    }
    Box a = box, b = box;
    if (w >= h) {
        // The cut falls on a whole number of tiles from the west edge, so pieces meet on grid
        // lines. A box from 0 to 50 with tiles of 10 gives ceil(2.5) = 3, a cut at 30, and halves
        // of three and two tiles.
        double mid = box.west + std::ceil(w / tile / 2) * tile;
        a.east = b.west = mid;
    } else {
        double mid = box.south + std::ceil(h / tile / 2) * tile;
        a.north = b.south = mid;
    }
    CutIntoTiles(ClipRing(ring, a), a, tile, out);
    CutIntoTiles(ClipRing(ring, b), b, tile, out);
}

// Map levels at which a place of a place level still carries its marker.
int MarkerMaxLevel(int placeLevel)
{
    // Indexed by the place's own level, held to 0..5: a place of level 0 keeps its marker on map
    // levels 0 and 1, one of level 2 up to map level 4.
    static const int kMax[] = { 1, 3, 4, 5, 5, 6 };
    return kMax[std::clamp(placeLevel, 0, 5)];
}

// Smallest population of a city shown at each map level (capitals have their own row).
bool ShowsCity(const Place& p, int level)
{
    // At map level 3 an ordinary city needs 300,000 people while a capital needs none; at level 5
    // the limits are 2 million and 500,000. Both rows need one entry per map level.
    static const double kCity[kLevelCount] = { 0, 30e3, 100e3, 300e3, 1e6, 2e6, 5e6 };
    static const double kCapital[kLevelCount] = { 0, 0, 0, 0, 0, 5e5, 2e6 };
    return p.population >= (p.capital ? kCapital[level] : kCity[level]);
}

uint32_t CityClass(const Place& p)
{
    // The capital flag wins over the size class, so a capital filed as C1 is still drawn as a
    // capital. AddPlaces passes PC and C1 to C4, which leaves C4 for the village class.
    if (p.capital || p.feature == "PC")
        return kCapitals;
    if (p.feature == "C1")
        return kLargeCities;
    if (p.feature == "C2")
        return kCities;
    return p.feature == "C3" ? kTowns : kVillages;
}

// Physical features named on the map, and the closest map level at which a place level's
// feature is no longer named.
bool IsNamedFeature(const std::string& feature)
{
    return feature == "IS" || feature == "PK" || feature == "VO" || feature == "RA"
        || feature == "LK" || feature == "DE";
}

int FeatureMaxLevel(int placeLevel)
{
    static const int kMax[] = { 0, 1, 2, 3, 4, 4 };
    return kMax[std::clamp(placeLevel, 0, 5)];
}

uint32_t MarkerClass(unsigned kinds)
{
    // 32 is itself a single bit, so it has to be tested before the single-bit check below.
    if (kinds == 32)
        return kPinPronunciation;
    // Clearing the lowest set bit leaves zero when one kind is present: 8 & 7 is 0 and gives the
    // media pin, 6 & 5 is 4 and gives the multimedia pin. Zero would pass as a single kind, so the
    // caller filters it out first.
    return (kinds & (kinds - 1)) == 0 ? kPinMedia : kPinMultimedia;
}

} // namespace

bool CWorldBuilder::Build(const WorldSources& sources, vmap::MapModel& model)
{
    m_model = &model;
    AddLayersAndClasses(model);
    model.levels.clear();
    for (const LevelBuildSettings& level : kLevels)
        model.levels.push_back({ level.extent, {}, {} });
    LoadCodes(sources.countries);
    CPlaceList places;
    if (!sources.places.empty() && !places.Load(sources.places))
        return false;
    for (const Place& p : places.Places())
        if (p.feature == "CN") {
            if (!p.country.empty())
                m_placeOf[p.country] = p.number;
            m_placeNamed[p.label] = p.number;
        }
    std::map<std::string, CTopology> topologies;
    if (!LoadTopologies(sources.worldAtlas, topologies))
        return false;
    std::vector<const CTopology*> all;
    for (const auto& [name, t] : topologies)
        all.push_back(&t);
    ColourCountries(all);
    for (const auto& [resolution, t] : topologies)
        FindCountryCentres(t, resolution);
    if (m_progress)
        m_progress->Begin("map", "countries", kLevelCount);
    for (int level = 0; level < kLevelCount; ++level) {
        AddCountries(topologies[kLevels[level].source], level);
        if (m_progress)
            m_progress->Advance();
    }
    if (m_progress)
        m_progress->End();
    bool fineRivers = !sources.rivers.empty() && AddRivers(sources.rivers);
    if (!sources.naturalEarth.empty())
        AddNaturalEarth(sources.naturalEarth, fineRivers ? kFineRiverLevels : 0);
    AddPlaces(places);
    AddGraticule();
    return true;
}

// Each resolution the levels name; one that is not installed is stood in for by the nearest
// that is, coarser first, so a smaller data set still builds every level.
bool CWorldBuilder::LoadTopologies(
    const std::filesystem::path& folder, std::map<std::string, CTopology>& topologies)
{
    static const char* const kResolutions[] = { "110m", "50m", "10m" };
    auto path
        = [&](const char* res) { return folder / (std::string("countries-") + res + ".json"); };
    for (const LevelBuildSettings& level : kLevels) {
        if (topologies.count(level.source))
            continue;
        int wanted = 0;
        while (std::string(kResolutions[wanted]) != level.source)
            ++wanted;
        const char* chosen = nullptr;
        for (int distance = 0; distance < 3 && !chosen; ++distance)
            for (int r : { wanted - distance, wanted + distance })
                if (r >= 0 && r < 3 && !chosen && std::filesystem::exists(path(kResolutions[r])))
                    chosen = kResolutions[r];
        if (!chosen) {
            std::fprintf(stderr, "map: no countries-*.json in %s\n", folder.c_str());
            return false;
        }
        if (!topologies[level.source].Load(path(chosen), "countries"))
            return false;
    }
    return true;
}

bool CWorldBuilder::LoadCodes(const std::filesystem::path& countries)
{
    std::ifstream in(countries);
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_array())
        return false;
    for (const auto& c : doc) {
        if (!c.contains("ccn3") || !c.contains("cca2") || !c["ccn3"].is_string()
            || !c["cca2"].is_string())
            continue;
        std::string alpha2 = c["cca2"].get<std::string>();
        // A country without a number (Kosovo) must not claim every shape without one.
        if (!c["ccn3"].get<std::string>().empty())
            m_alpha2[c["ccn3"].get<std::string>()] = alpha2;
        if (c.contains("area") && c["area"].is_number())
            m_area[alpha2] = c["area"].get<double>();
    }
    return true;
}

// By its number, or for a shape without one (Kosovo, Somaliland) by a country of that name.
uint32_t CWorldBuilder::CountryCode(const CTopology::Geometry& geometry) const
{
    if (geometry.id.empty()) {
        auto named = m_placeNamed.find(geometry.name);
        return named == m_placeNamed.end() ? 0 : named->second * 100;
    }
    auto a = m_alpha2.find(geometry.id);
    if (a == m_alpha2.end())
        return 0;
    auto p = m_placeOf.find(a->second);
    return p == m_placeOf.end() ? 0 : p->second * 100;
}

// A country's name goes on its largest part, where that part has the most room; the part is
// taken after cutting at the date line, so a country across it (Fiji, Russia) is named on
// one side and not at the average of both.
void CWorldBuilder::FindCountryCentres(const CTopology& topology, const std::string& resolution)
{
    // Several shapes may share a country's number (Australia and its Ashmore Reef).
    std::map<unsigned, std::pair<double, std::vector<Path>>> largest;
    for (const auto& geometry : topology.Geometries()) {
        const uint32_t code = CountryCode(geometry);
        if (code == 0)
            continue;
        auto& [area, best] = largest[code / 100];
        for (const auto& polygon : geometry.polygons) {
            if (polygon.empty())
                continue;
            for (Path& piece :
                SplitRingAtDateLine(CTopology::AssembleRing(polygon[0], topology.Arcs()))) {
                const Box b = Bounds(piece);
                const double size
                    = RingArea(piece) * std::cos((b.south + b.north) / 2 * std::numbers::pi / 180);
                if (size <= area)
                    continue;
                area = size;
                best = { std::move(piece) };
                for (size_t r = 1; r < polygon.size(); ++r)
                    best.push_back(CTopology::AssembleRing(polygon[r], topology.Arcs()));
            }
        }
    }
    auto& centres = m_countryAt[resolution];
    for (const auto& [place, found] : largest)
        if (!found.second.empty())
            centres[place] = PoleOfInaccessibility(found.second);
}

Pt CWorldBuilder::CountryPoint(const Place& p, int level) const
{
    auto resolution = m_countryAt.find(kLevels[level].source);
    if (resolution != m_countryAt.end())
        if (auto it = resolution->second.find(p.number); it != resolution->second.end())
            return it->second;
    return { p.lon, p.lat };
}

// Neighbours share an arc; the atlas colouring gives neighbours different colours, taking the
// most constrained countries first and, among free colours, the least used one.
void CWorldBuilder::ColourCountries(const std::vector<const CTopology*>& topologies)
{
    std::map<std::string, std::set<std::string>> neighbours;
    for (const CTopology* t : topologies) {
        std::vector<std::set<size_t>> owners(t->Arcs().size());
        const auto& geometries = t->Geometries();
        for (size_t g = 0; g < geometries.size(); ++g) {
            neighbours[geometries[g].name];
            for (const auto& polygon : geometries[g].polygons)
                for (const auto& ring : polygon)
                    for (int ref : ring)
                        owners[CTopology::ArcIndex(ref)].insert(g);
        }
        for (const auto& o : owners)
            if (o.size() == 2) {
                const std::string& a = geometries[*o.begin()].name;
                const std::string& b = geometries[*o.rbegin()].name;
                neighbours[a].insert(b);
                neighbours[b].insert(a);
            }
    }
    std::vector<std::string> order;
    for (const auto& [name, n] : neighbours)
        order.push_back(name);
    std::stable_sort(order.begin(), order.end(),
        [&](const auto& a, const auto& b) { return neighbours[a].size() > neighbours[b].size(); });
    int used[kCountryColours] = {};
    for (const std::string& name : order) {
        bool taken[kCountryColours] = {};
        for (const std::string& n : neighbours[name])
            if (auto it = m_colour.find(n); it != m_colour.end())
                taken[it->second] = true;
        int best = -1;
        for (int c = 0; c < kCountryColours; ++c)
            if (!taken[c] && (best < 0 || used[c] < used[best]))
                best = c;
        if (best < 0) {
            std::fprintf(stderr, "map: %s touches all %d colours; it shares one\n", name.c_str(),
                kCountryColours);
            best = 0;
        }
        m_colour[name] = best;
        ++used[best];
    }
}

void CWorldBuilder::AddCountries(const CTopology& topology, int level)
{
    const double tolerance = Tolerance(level), minimum = MinimumSize(level);
    std::vector<Path> arcs;
    arcs.reserve(topology.Arcs().size());
    for (const Path& arc : topology.Arcs())
        arcs.push_back(Simplify(arc, tolerance));
    std::vector<std::set<size_t>> owners(arcs.size());
    const auto& geometries = topology.Geometries();
    auto& features = m_model->levels[level].features;
    for (size_t g = 0; g < geometries.size(); ++g) {
        const auto& geometry = geometries[g];
        uint32_t cls = kCountryColour1 + m_colour[geometry.name];
        std::map<long, vmap::MapFeature> tiles;
        for (const auto& polygon : geometry.polygons)
            for (const auto& refs : polygon) {
                for (int ref : refs)
                    owners[CTopology::ArcIndex(ref)].insert(g);
                Path ring = CTopology::AssembleRing(refs, arcs);
                if (ring.size() < 3 || TooSmall(ring, minimum))
                    continue;
                for (const Path& piece : SplitRingAtDateLine(ring))
                    AddArea(piece, level, tiles);
            }
        for (auto& [key, f] : tiles) {
            f.cls = cls;
            f.code = CountryCode(geometry);
            features.push_back(std::move(f));
        }
    }
    for (size_t a = 0; a < arcs.size(); ++a) {
        if (owners[a].empty() || owners[a].size() > 2 || TooSmall(arcs[a], minimum))
            continue;
        for (const Path& piece : SplitLineAtDateLine(arcs[a]))
            AddLine(owners[a].size() == 1 ? kCoastlines : kBorders, piece, level);
    }
}

// Closer levels cut areas into tiles, each a feature of its own, so that a view of a corner of
// a large country does not walk all of its outline.
void CWorldBuilder::AddArea(const Path& ring, int level, std::map<long, vmap::MapFeature>& tiles)
{
    const double tile = kLevels[level].tile;
    if (tile <= 0) {
        tiles[0].parts.push_back(ToVertices(ring));
        return;
    }
    Box b = Bounds(ring);
    Box grid { std::floor(b.west / tile) * tile, std::floor(b.south / tile) * tile,
        std::ceil(b.east / tile) * tile, std::ceil(b.north / tile) * tile };
    std::vector<Path> pieces;
    CutIntoTiles(ring, grid, tile, pieces);
    for (const Path& piece : pieces) {
        if (piece.size() < 3 || RingArea(piece) <= 0)
            continue;
        Box pb = Bounds(piece);
        long col = static_cast<long>(std::floor(((pb.west + pb.east) / 2 + 180) / tile));
        long row = static_cast<long>(std::floor(((pb.south + pb.north) / 2 + 90) / tile));
        tiles[row * 100000 + col].parts.push_back(ToVertices(piece));
    }
}

void CWorldBuilder::AddLine(uint32_t cls, const Path& line, int level)
{
    auto& features = m_model->levels[level].features;
    // Consecutive runs share their end point, or the line would show a gap at each cut: 300 points
    // give 0..127, 127..254 and 254..299. A line of fewer than two points adds nothing.
    for (size_t start = 0; start + 1 < line.size(); start += kLineRun - 1) {
        size_t end = std::min(line.size(), start + kLineRun);
        Path run(line.begin() + static_cast<long>(start), line.begin() + static_cast<long>(end));
        features.push_back({ cls, 0, { ToVertices(run) } });
    }
}

// The closer levels draw rivers from GSHHG, the finer the closer: the river classes up to
// kFineRiverClass[level].
bool CWorldBuilder::AddRivers(const std::filesystem::path& path)
{
    CGshhgRivers file;
    if (!file.Load(path))
        return false;
    static const int kFineRiverClass[kFineRiverLevels] = { 4, 3, 2 };
    // Each level simplifies the source line afresh with its own tolerance. Level 0 takes river
    // classes up to 4, level 2 only up to 2.
    for (int level = 0; level < kFineRiverLevels; ++level)
        for (const auto& river : file.Rivers())
            if (river.level <= kFineRiverClass[level])
                AddLine(kRivers, Simplify(river.line, Tolerance(level)), level);
    return true;
}

void CWorldBuilder::AddNaturalEarth(const std::filesystem::path& folder, int firstRiverLevel)
{
    struct Layer {
        const char* file;
        uint32_t cls;
        int lastLevel;
    } layers[] = {
        { "ne_50m_glaciated_areas.pn2", kGlaciers, 4 },
        { "ne_50m_urban_areas.pn2", kUrbanAreas, 2 },
        { "ne_50m_lakes.pn2", kLakes, 5 },
        { "ne_50m_rivers_lake_centerlines.pn2", kRivers, 4 },
    };
    for (const Layer& layer : layers) {
        CPn2File file;
        if (!file.Load(folder / layer.file)) {
            std::fprintf(stderr, "map: %s unreadable, left out\n", (folder / layer.file).c_str());
            continue;
        }
        bool area = layer.cls != kRivers;
        // With GSHHG rivers in place, the river layer covers levels 3 and 4; otherwise it covers 0
        // to 4. Area layers start at 0 in either case.
        for (int level = area ? 0 : firstRiverLevel; level <= layer.lastLevel; ++level) {
            for (const auto& feature : file.Features()) {
                vmap::MapFeature f { layer.cls, 0, {} };
                for (const Path& path : feature.paths) {
                    Path simple = Simplify(path, Tolerance(level));
                    if (TooSmall(simple, MinimumSize(level)))
                        continue;
                    // River paths leave at once as separate line features, so f stays empty for
                    // them and the test below skips it.
                    if (!area)
                        AddLine(layer.cls, simple, level);
                    else if (simple.size() >= 3)
                        f.parts.push_back(ToVertices(simple));
                }
                if (!f.parts.empty())
                    m_model->levels[level].features.push_back(std::move(f));
            }
        }
    }
}

// The sources give -1 for an area they do not know (Svalbard and Jan Mayen): none at all.
double CWorldBuilder::AreaOf(const Place& p) const
{
    auto it = m_area.find(p.country);
    return it == m_area.end() ? 0.0 : std::max(it->second, 0.0);
}

void CWorldBuilder::AddPlaces(const CPlaceList& places)
{
    std::vector<const Place*> cities, countries;
    for (const Place& p : places.Places()) {
        if (p.feature == "CN")
            countries.push_back(&p);
        else if (p.feature == "PC"
            || (p.feature.size() == 2 && p.feature[0] == 'C' && p.feature[1] >= '1'
                && p.feature[1] <= '4'))
            cities.push_back(&p);
    }
    // Capitals and larger cities are named first, and larger countries.
    std::stable_sort(cities.begin(), cities.end(), [](const Place* a, const Place* b) {
        return a->capital != b->capital ? a->capital : a->population > b->population;
    });
    std::stable_sort(countries.begin(), countries.end(),
        [&](const Place* a, const Place* b) { return AreaOf(*a) > AreaOf(*b); });
    for (int level = 0; level < kLevelCount; ++level) {
        NamedPlaces named;
        AddCountryNames(countries, level, named);
        AddCities(cities, level, named);
        for (const Place& p : places.Places())
            AddFeatureOrSea(p, level, named);
        for (const Place& p : places.Places())
            AddMarker(p, level, named);
    }
}

// A name goes where the country is wide enough to hold about half of it.
void CWorldBuilder::AddCountryNames(
    const std::vector<const Place*>& countries, int level, NamedPlaces& named)
{
    auto& points = m_model->levels[level].points;
    const double kmPerPixel = kLevels[level].extent / 640.0;
    for (size_t i = 0; i < countries.size(); ++i) {
        const Place& p = *countries[i];
        double widthPx = std::sqrt(AreaOf(p)) / kmPerPixel;
        if (widthPx < 3.0 * static_cast<double>(p.label.size()))
            continue;
        const uint16_t rank = static_cast<uint16_t>(kCountryRank + i);
        const Pt at = CountryPoint(p, level);
        points.push_back(
            { kCountryNames, p.number * 100, float(at.lon), float(at.lat), p.label, rank });
        named[p.number] = rank;
    }
}

void CWorldBuilder::AddCities(
    const std::vector<const Place*>& cities, int level, NamedPlaces& named)
{
    auto& points = m_model->levels[level].points;
    for (size_t i = 0; i < cities.size(); ++i) {
        const Place& p = *cities[i];
        if (!ShowsCity(p, level))
            continue;
        uint16_t rank = static_cast<uint16_t>(std::min<size_t>(kCityRank + i, kFeatureRank - 1));
        points.push_back({ CityClass(p), p.number * 100, float(p.lon), float(p.lat), "", rank });
        points.push_back({ kCityNames, p.number * 100, float(p.lon), float(p.lat), p.label, rank });
        named[p.number] = rank;
    }
}

// Physical features, seas and oceans.
void CWorldBuilder::AddFeatureOrSea(const Place& p, int level, NamedPlaces& named)
{
    auto& points = m_model->levels[level].points;
    const float lon = float(p.lon), lat = float(p.lat);
    if (IsNamedFeature(p.feature) && level <= FeatureMaxLevel(p.level)) {
        const uint16_t rank = static_cast<uint16_t>(kFeatureRank - 10 * p.level);
        const bool peak = p.feature == "PK" || p.feature == "VO";
        if (peak)
            points.push_back({ kPeaks, p.number * 100, lon, lat, "", rank });
        points.push_back(
            { peak ? kPeakNames : kFeatureNames, p.number * 100, lon, lat, p.label, rank });
        named[p.number] = rank;
    }
    if ((p.feature == "OC" && level >= 3) || (p.feature == "SE" && level >= 1 && level <= 4)) {
        const uint16_t rank = p.feature == "OC" ? kOceanRank : kSeaRank;
        points.push_back({ kOceanNames, p.number * 100, lon, lat, p.label, rank });
        named[p.number] = rank;
    }
}

// Every place's multimedia marker; a country's stands where its name goes.
void CWorldBuilder::AddMarker(const Place& p, int level, const NamedPlaces& named)
{
    if (p.kinds == 0 || level > MarkerMaxLevel(p.level))
        return;
    const Pt at = p.feature == "CN" ? CountryPoint(p, level) : Pt { p.lon, p.lat };
    auto rank = named.find(p.number);
    m_model->levels[level].points.push_back({ MarkerClass(p.kinds), p.number * 100 + p.kinds,
        float(at.lon), float(at.lat), "", rank == named.end() ? kUnnamedRank : rank->second });
}

void CWorldBuilder::AddGraticule()
{
    for (int level = 0; level < kLevelCount; ++level) {
        double step = kLevels[level].graticuleStep;
        // Points along a line are at most 10 degrees apart, even where the lines themselves are
        // further apart. The step must be positive, as the loops below advance by it.
        double along = std::min(step, 10.0);
        // Starts one step in and stops short of 90, since a parallel at a pole is a point: a step
        // of 30 gives -60 to 60.
        for (double lat = -90 + step; lat < 90; lat += step) {
            Path line;
            for (double lon = -180; lon <= 180; lon += along)
                line.push_back({ lon, lat });
            AddLine(kGraticule, line, level);
        }
        // Leaves out +180, which is the same meridian as -180.
        for (double lon = -180; lon < 180; lon += step) {
            Path line;
            for (double lat = -90; lat <= 90; lat += along)
                line.push_back({ lon, lat });
            AddLine(kGraticule, line, level);
        }
    }
}

} // namespace atlasbuild::map
