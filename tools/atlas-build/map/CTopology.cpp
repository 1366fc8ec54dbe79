/*
 * Turns a TopoJSON document into decoded arcs plus geometries that refer to them by signed number,
 * and joins arcs into rings on request. Load decodes the arcs first, because each reference in a
 * geometry is checked against their count as it is read. A failure at any stage leaves both lists
 * empty. Rings stay as references until AssembleRing is called, so a caller can pass its own
 * altered arcs, provided their count and order are unchanged.
 */
#include "map/CTopology.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

namespace atlasbuild::map {

namespace {

using nlohmann::json;

// A reference of the wrong JSON type throws instead of returning false; Load catches both
// outcomes.
bool ReadRings(const json& rings, size_t arcCount, std::vector<std::vector<int>>& out)
{
    for (const json& ring : rings) {
        std::vector<int> refs;
        for (const json& ref : ring) {
            int r = ref.get<int>();
            if (CTopology::ArcIndex(r) >= arcCount)
                return false;
            refs.push_back(r);
        }
        out.push_back(std::move(refs));
    }
    return true;
}

bool ReadGeometry(const json& g, size_t arcCount, CTopology::Geometry& out)
{
    if (g.contains("id") && g["id"].is_string())
        out.id = g["id"].get<std::string>();
    if (g.contains("properties") && g["properties"].contains("name"))
        out.name = g["properties"]["name"].get<std::string>();
    std::string type = g.value("type", "");
    if (type == "Polygon") {
        out.polygons.emplace_back();
        return ReadRings(g["arcs"], arcCount, out.polygons.back());
    }
    if (type == "MultiPolygon") {
        for (const json& polygon : g["arcs"]) {
            out.polygons.emplace_back();
            if (!ReadRings(polygon, arcCount, out.polygons.back()))
                return false;
        }
        return true;
    }
    // A geometry without a type is kept with no polygons, while an unsupported type such as
    // "Point" makes the whole load fail.
    return type.empty() || type == "null";
}

} // namespace

bool CTopology::Load(const std::filesystem::path& path, const std::string& objectName)
{
    m_arcs.clear();
    m_geometries.clear();
    std::ifstream in(path);
    // With exceptions off, a parse failure yields a discarded value, which is tested before any
    // lookup.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("arcs") || !doc.contains("objects")
        || !doc["objects"].contains(objectName)) {
        std::fprintf(
            stderr, "map: %s is not a topology with \"%s\"\n", path.c_str(), objectName.c_str());
        return false;
    }
    try {
        // Quantised topologies (with a transform) store their arcs delta-encoded; others store
        // plain positions.
        double sx = 1, sy = 1, tx = 0, ty = 0;
        const bool quantised = doc.contains("transform");
        if (quantised) {
            sx = doc["transform"]["scale"][0].get<double>();
            sy = doc["transform"]["scale"][1].get<double>();
            tx = doc["transform"]["translate"][0].get<double>();
            ty = doc["transform"]["translate"][1].get<double>();
        }
        for (const json& arc : doc["arcs"]) {
            Path points;
            double x = 0, y = 0;
            for (const json& p : arc) {
                // Quantised steps add up before scaling: with scale 0.5 and offset -180, steps 10
                // and 3 give -175 and -173.5. Otherwise the previous sum is dropped.
                x = (quantised ? x : 0) + p[0].get<double>();
                y = (quantised ? y : 0) + p[1].get<double>();
                points.push_back({ x * sx + tx, y * sy + ty });
            }
            m_arcs.push_back(std::move(points));
        }
        for (const json& g : doc["objects"][objectName]["geometries"]) {
            Geometry geometry;
            if (!ReadGeometry(g, m_arcs.size(), geometry))
                throw std::runtime_error("bad geometry");
            m_geometries.push_back(std::move(geometry));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "map: %s: %s\n", path.c_str(), e.what());
        m_arcs.clear();
        m_geometries.clear();
        return false;
    }
    return true;
}

// With arc 0 as A B C and arc 1 as A D C, the references 0 and -2 give A B C, then C D A reversed,
// and so the ring A B C D.
Path CTopology::AssembleRing(const std::vector<int>& refs, const std::vector<Path>& arcs)
{
    Path ring;
    for (int ref : refs) {
        const Path& arc = arcs[ArcIndex(ref)];
        size_t n = arc.size();
        for (size_t i = 0; i < n; ++i) {
            const Pt& p = ref < 0 ? arc[n - 1 - i] : arc[i];
            // Only an arc's first point can repeat the joint, and the comparison is exact, so ends
            // that differ slightly both stay.
            if (!ring.empty() && i == 0 && ring.back() == p)
                continue;
            ring.push_back(p);
        }
    }
    // Rings are returned open, without a repeated closing point; the size test keeps a lone point
    // from matching itself.
    if (ring.size() > 1 && ring.front() == ring.back())
        ring.pop_back();
    return ring;
}

} // namespace atlasbuild::map
