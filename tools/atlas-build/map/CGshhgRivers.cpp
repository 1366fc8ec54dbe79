/*
 * Reads river lines from a binned netCDF file and turns them into longitude and latitude in
 * degrees. CNetCdf holds the open file, ReadTables copies the needed variables into Tables and
 * checks that parallel arrays agree in length, and Load then walks bins, segments and points. Each
 * level points into the next by index, so Load checks every range before using it.
 */
#include "map/CGshhgRivers.h"

#include <cstdint>
#include <cstdio>
#include <netcdf.h>

namespace atlasbuild::map {

namespace {

// Owns the netCDF handle and closes it only if opening succeeded.
class CNetCdf {
public:
    explicit CNetCdf(const std::filesystem::path& path)
    {
        m_ok = nc_open(path.c_str(), NC_NOWRITE, &m_id) == NC_NOERR;
    }
    ~CNetCdf()
    {
        if (m_ok)
            nc_close(m_id);
    }
    bool Ok() const { return m_ok; }

    // Reads a whole variable, either a single value (length 1) or a one-dimensional array. The
    // element size picks the netCDF call, so T has to be short or int.
    template <typename T> bool Read(const char* name, std::vector<T>& out)
    {
        int var = 0, dims[NC_MAX_VAR_DIMS] = {}, ndims = 0;
        if (!m_ok || nc_inq_varid(m_id, name, &var) != NC_NOERR
            || nc_inq_varndims(m_id, var, &ndims) != NC_NOERR || ndims > 1
            || nc_inq_vardimid(m_id, var, dims) != NC_NOERR)
            return false;
        size_t length = 1;
        if (ndims == 1 && nc_inq_dimlen(m_id, dims[0], &length) != NC_NOERR)
            return false;
        out.resize(length);
        if constexpr (sizeof(T) == 2)
            return nc_get_var_short(m_id, var, out.data()) == NC_NOERR;
        else
            return nc_get_var_int(m_id, var, out.data()) == NC_NOERR;
    }

private:
    int m_id = 0;
    bool m_ok = false;
};

struct Tables {
    std::vector<int> binSize, binsAcross, firstSegment, firstPoint;
    std::vector<short> segmentsInBin, points, levels, relLon, relLat;
};

// Load indexes arrays of a group with one shared index, which the length checks at the end make
// possible. The bin size and bins across must be single positive values, as Load divides by the
// latter.
bool ReadTables(CNetCdf& nc, Tables& t)
{
    return nc.Read("Bin_size_in_minutes", t.binSize)
        && nc.Read("N_bins_in_360_longitude_range", t.binsAcross)
        && nc.Read("Id_of_first_segment_in_a_bin", t.firstSegment)
        && nc.Read("N_segments_in_a_bin", t.segmentsInBin)
        && nc.Read("N_points_for_a_segment", t.points)
        && nc.Read("Hierarchial_level_of_a_segment", t.levels)
        && nc.Read("Id_of_first_point_in_a_segment", t.firstPoint)
        && nc.Read("Relative_longitude_from_SW_corner_of_bin", t.relLon)
        && nc.Read("Relative_latitude_from_SW_corner_of_bin", t.relLat) && t.binSize.size() == 1
        && t.binsAcross.size() == 1 && t.binSize[0] > 0 && t.binsAcross[0] > 0
        && t.segmentsInBin.size() == t.firstSegment.size() && t.levels.size() == t.points.size()
        && t.firstPoint.size() == t.points.size() && t.relLat.size() == t.relLon.size();
}

} // namespace

// Points are 16-bit steps of a bin's side from its south-west corner; bins are counted in
// rows from the north.
bool CGshhgRivers::Load(const std::filesystem::path& path)
{
    m_rivers.clear();
    CNetCdf nc(path);
    Tables t;
    if (!nc.Ok() || !ReadTables(nc, t)) {
        std::fprintf(stderr, "map: %s is not a GSHHG river file\n", path.c_str());
        return false;
    }
    const double size = t.binSize[0] / 60.0;
    const size_t across = static_cast<size_t>(t.binsAcross[0]);
    for (size_t b = 0; b < t.firstSegment.size(); ++b) {
        // With bins of 120 minutes and 180 across, bin 181 is column 1 of row 1: its south-west
        // corner lies at longitude 2, latitude 90 - 2 * 2 = 86.
        double lon0 = static_cast<double>(b % across) * size;
        const size_t row = b / across;
        double lat0 = 90.0 - static_cast<double>(row + 1) * size;
        for (int s = 0; s < t.segmentsInBin[b]; ++s) {
            size_t seg = static_cast<size_t>(t.firstSegment[b]) + s;
            // The sign is tested on the stored int, because -1 plus an `s` of 1 wraps round to
            // segment 0 and would pass the range test.
            if (t.firstSegment[b] < 0 || seg >= t.points.size())
                return false;
            size_t first = static_cast<size_t>(t.firstPoint[seg]);
            // Counts and offsets are unsigned 16-bit values held in shorts: a stored -1 means
            // 65535.
            size_t count = static_cast<size_t>(static_cast<uint16_t>(t.points[seg]));
            // Comparing with what is left after `first` avoids a sum that could overflow.
            if (t.firstPoint[seg] < 0 || first > t.relLon.size() || count > t.relLon.size() - first)
                return false;
            River river { t.levels[seg], {} };
            for (size_t i = first; i < first + count; ++i) {
                // 65535 stands for the full side, so a point on a bin's east edge has the
                // longitude of the next bin's west edge.
                double lon = lon0 + static_cast<uint16_t>(t.relLon[i]) * size / 65535.0;
                double lat = lat0 + static_cast<uint16_t>(t.relLat[i]) * size / 65535.0;
                // Bins run from 0 to 360 degrees east, the result from -180 to 180: 350 becomes
                // -10, while 180 stays.
                river.line.push_back({ lon > 180.0 ? lon - 360.0 : lon, lat });
            }
            // A single point makes no line and is dropped.
            if (river.line.size() >= 2)
                m_rivers.push_back(std::move(river));
        }
    }
    return true;
}

} // namespace atlasbuild::map
