/*
 * Renders pictures of a longitude and latitude box from a world photograph, grey elevation tiles
 * and coastline shapes. Load must succeed first: it sets the paths and reads the photograph and
 * the land, while elevation tiles are read on first use and kept behind a mutex. Satellite samples
 * the photograph alone; Relief combines smoothed elevations with a land mask. Sampled longitudes
 * are wrapped, so a box may run across the 180 degree meridian.
 */
#include "pictures/CEarthImagery.h"

#include "pictures/ImageFiles.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace atlasbuild::pictures {

namespace {

const char* const kEarth = "deb/marble-qt-data/usr/share/marble/data/maps/earth";

// The elevation tiles of the finest level: 16 x 8 tiles of 675 pixels, 30 to a degree.
constexpr int kTileSize = 675;
constexpr int kTileColumns = 16;
constexpr int kTileRows = 8;
// The tiles' grey at sea level; darker is deeper, lighter is higher.
constexpr double kSeaLevelGrey = 97.0;

// One colour of a tint scale: its position from 0 to 1 and its channels from 0 to 255. Positions
// in a table must rise strictly, because Tint divides by the gap between neighbours.
struct Stop {
    double at;
    double r, g, b;
};
// Height tints from lowland green over tan and brown to rock and snow.
constexpr Stop kLand[] = { { 0.00, 70, 126, 62 }, { 0.14, 112, 156, 80 }, { 0.30, 178, 176, 108 },
    { 0.45, 190, 160, 104 }, { 0.60, 156, 118, 80 }, { 0.80, 196, 186, 176 },
    { 1.00, 250, 250, 250 } };
// Depth tints from shallow shelf to deep ocean.
constexpr Stop kSea[] = { { 0.00, 156, 204, 232 }, { 0.35, 84, 150, 206 }, { 1.00, 26, 62, 132 } };

// Finds the two stops around t and blends them linearly. In kLand, 0.07 lies halfway between the
// first two stops and gives (91, 141, 71). Values outside 0 to 1 take the end colours.
template <size_t N> void Tint(const Stop (&stops)[N], double t, double out[3])
{
    t = std::clamp(t, 0.0, 1.0);
    size_t i = 1;
    while (i + 1 < N && stops[i].at < t)
        ++i;
    const Stop& a = stops[i - 1];
    const Stop& b = stops[i];
    const double f = (t - a.at) / (b.at - a.at);
    out[0] = a.r + (b.r - a.r) * f;
    out[1] = a.g + (b.g - a.g) * f;
    out[2] = a.b + (b.b - a.b) * f;
}

// Brings a longitude into -180 up to but not including 180: 190 becomes -170, and 180 becomes
// -180.
double Wrap(double lon)
{
    return lon - 360.0 * std::floor((lon + 180.0) / 360.0);
}

} // namespace

bool CEarthImagery::Load(const std::filesystem::path& sources, std::string& error)
{
    m_earth = sources / kEarth;
    m_landFile = sources / "npm/world-atlas/land-10m.json";
    if (!LoadPicture(m_earth / "bluemarble/bluemarble.jpg", m_blueMarble, error))
        return false;
    return m_land.Load(m_landFile, error);
}

// The paths are set by Load, so this is meaningful only after it. The tile folder stands for all
// its tiles, since which ones get read depends on the boxes drawn.
std::vector<std::filesystem::path> CEarthImagery::Inputs() const
{
    return { m_earth / "bluemarble/bluemarble.jpg", m_earth / "srtm/3", m_landFile };
}

// Fits the box into maxW by maxH with a degree of longitude shortened by the cosine of the middle
// latitude. A box 10 degrees each way around 60 north has aspect 0.5, so 400 by 400 yields 200 by
// 400. The lower bounds keep polar or flat boxes from dividing by almost nothing, and each side
// gets at least one pixel.
void CEarthImagery::FitSize(const GeoBox& box, int maxW, int maxH, int& width, int& height)
{
    const double mid = (box.south + box.north) / 2 * M_PI / 180;
    const double ground = (box.east - box.west) * std::max(0.05, std::cos(mid));
    const double aspect = ground / std::max(1e-6, box.north - box.south);
    if (aspect >= static_cast<double>(maxW) / maxH) {
        width = maxW;
        height = std::max(1, static_cast<int>(std::lround(maxW / aspect)));
    } else {
        height = maxH;
        width = std::max(1, static_cast<int>(std::lround(maxH * aspect)));
    }
}

fif::FifPicture CEarthImagery::Satellite(const GeoBox& box, int width, int height) const
{
    fif::FifPicture out { width, height, false,
        std::vector<uint8_t>(static_cast<size_t>(width) * height * 3) };
    const fif::FifPicture& src = m_blueMarble;
    for (int y = 0; y < height; ++y) {
        const double lat = box.north - (y + 0.5) * (box.north - box.south) / height;
        // Adding 0.5 to the output row and taking 0.5 from the source row makes pixel centres line
        // up. Rows stop at the poles, whereas columns wrap round.
        const double fy = std::clamp((90 - lat) / 180 * src.height - 0.5, 0.0, src.height - 1.0);
        const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, src.height - 1);
        for (int x = 0; x < width; ++x) {
            const double lon = Wrap(box.west + (x + 0.5) * (box.east - box.west) / width);
            const double fx = (lon + 180) / 360 * src.width - 0.5;
            // fx can be as low as -0.5, whose floor of -1 wraps to the last column. The fraction
            // below is therefore taken from fx itself and not from the wrapped x0.
            const int x0 = (static_cast<int>(std::floor(fx)) + src.width) % src.width;
            const int x1 = (x0 + 1) % src.width;
            const double ax = fx - std::floor(fx), ay = fy - y0;
            for (int k = 0; k < 3; ++k) {
                auto at = [&](int xx, int yy) {
                    return static_cast<double>(
                        src.rgb[(static_cast<size_t>(yy) * src.width + xx) * 3 + k]);
                };
                const double v = (at(x0, y0) * (1 - ax) + at(x1, y0) * ax) * (1 - ay)
                    + (at(x0, y1) * (1 - ax) + at(x1, y1) * ax) * ay;
                out.rgb[(static_cast<size_t>(y) * width + x) * 3 + k]
                    = static_cast<uint8_t>(std::lround(v));
            }
        }
    }
    return out;
}

// Returns the grey values of one tile, or null if it cannot be loaded or has the wrong size.
// Failures are stored as empty entries so they are not tried again. The lock is held while
// loading, so threads never decode the same tile twice; callers read through the pointer after it
// is released, so a stored tile must not be changed or erased.
const std::vector<uint8_t>* CEarthImagery::Tile(int row, int col) const
{
    const int key = row * kTileColumns + col;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_tiles.find(key);
    if (it != m_tiles.end())
        return it->second.empty() ? nullptr : &it->second;
    char name[64];
    std::snprintf(name, sizeof name, "srtm/3/%06d/%06d_%06d.jpg", row, row, col);
    fif::FifPicture tile;
    std::string error;
    std::vector<uint8_t> grey;
    if (LoadPicture(m_earth / name, tile, error) && tile.width == kTileSize
        && tile.height == kTileSize) {
        grey.resize(static_cast<size_t>(kTileSize) * kTileSize);
        // The picture is decoded to three channels; one of them is enough for a grey tile.
        for (size_t i = 0; i < grey.size(); ++i)
            grey[i] = tile.rgb[3 * i + 1];
    }
    auto& stored = m_tiles[key] = std::move(grey);
    return stored.empty() ? nullptr : &stored;
}

// Gives a blended grey level, not metres; a missing tile counts as sea level. At longitude 0,
// latitude 0, fx is 5399.5 and fy 2699.5, so the four samples come from four different tiles,
// which is why each sample looks up its own.
double CEarthImagery::Elevation(double lon, double lat) const
{
    const int fullW = kTileSize * kTileColumns, fullH = kTileSize * kTileRows;
    const double fx = (Wrap(lon) + 180) / 360 * fullW - 0.5;
    const double fy = std::clamp((90 - lat) / 180 * fullH - 0.5, 0.0, fullH - 1.0);
    auto at = [&](int x, int y) {
        x = (x + fullW) % fullW;
        y = std::clamp(y, 0, fullH - 1);
        const std::vector<uint8_t>* t = Tile(y / kTileSize, x / kTileSize);
        return t ? static_cast<double>(
                   (*t)[static_cast<size_t>(y % kTileSize) * kTileSize + x % kTileSize])
                 : kSeaLevelGrey;
    };
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(fy);
    const double ax = fx - x0, ay = fy - y0;
    return (at(x0, y0) * (1 - ax) + at(x0 + 1, y0) * ax) * (1 - ay)
        + (at(x0, y0 + 1) * (1 - ax) + at(x0 + 1, y0 + 1) * ax) * ay;
}

// Land coverage 0..255 per pixel, the coastline filled anti-aliased.
std::vector<uint8_t> CEarthImagery::LandCoverage(const GeoBox& box, int width, int height) const
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    const double pxPerLon = width / (box.east - box.west);
    const double pxPerLat = height / (box.north - box.south);
    // The world is drawn up to three times, 360 degrees apart, for boxes that cross the date line.
    // For 170 to 190 at 10 pixels a degree, copy 0 ends at pixel 100 and copy 1 starts there; copy
    // -1 lies wholly to the left and is skipped.
    for (int copy = -1; copy <= 1; ++copy) {
        skin::SkinRect world;
        world.left = static_cast<int>(std::lround((-180 + 360.0 * copy - box.west) * pxPerLon));
        world.right = world.left + static_cast<int>(std::lround(360 * pxPerLon));
        world.top = static_cast<int>(std::lround((box.north - 90) * pxPerLat));
        world.bottom = world.top + static_cast<int>(std::lround(180 * pxPerLat));
        if (world.right > 0 && world.left < width)
            m_land.Fill(cr, world);
    }
    cairo_destroy(cr);
    // Cairo must finish its drawing before the pixels are read directly. Its rows may be longer
    // than width, hence the copy row by row, made before the surface that owns the data is
    // destroyed.
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> coverage(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        std::copy_n(data + static_cast<size_t>(y) * stride, width,
            &coverage[static_cast<size_t>(y) * width]);
    cairo_surface_destroy(surface);
    return coverage;
}

// Heights tinted on land and depths in the sea, shaded as if lit from the north-west.
fif::FifPicture CEarthImagery::Relief(const GeoBox& box, int width, int height) const
{
    // One extra pixel on every side gives the edge pixels real neighbours for the smoothing and
    // the slope.
    std::vector<double> elevation(static_cast<size_t>(width + 2) * (height + 2));
    for (int y = -1; y <= height; ++y)
        for (int x = -1; x <= width; ++x)
            elevation[static_cast<size_t>(y + 1) * (width + 2) + x + 1]
                = Elevation(box.west + (x + 0.5) * (box.east - box.west) / width,
                    box.north - (y + 0.5) * (box.north - box.south) / height);
    const std::vector<uint8_t> land = LandCoverage(box, width, height);
    // The tiles are JPEG: smooth their noise away before it is taken for slopes.
    std::vector<double> smooth(elevation.size());
    for (int y = 0; y < height + 2; ++y)
        for (int x = 0; x < width + 2; ++x) {
            double sum = 0;
            // Counts the neighbours that exist: 9 inside, 6 along an edge of the grid and 4 in a
            // corner.
            int n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (x + dx >= 0 && x + dx < width + 2 && y + dy >= 0 && y + dy < height + 2) {
                        sum += elevation[static_cast<size_t>(y + dy) * (width + 2) + x + dx];
                        ++n;
                    }
            smooth[static_cast<size_t>(y) * (width + 2) + x] = sum / n;
        }
    elevation.swap(smooth);
    // Pictures of small boxes would shade too hard: scale the slope by the pixel size.
    const double metresPerPixel = (box.north - box.south) / height * 111000.0;
    // At 6000 metres per pixel the factor is 0.05; the limits take over below about 3333 and above
    // 20000.
    const double shading = std::clamp(300.0 / metresPerPixel, 0.015, 0.09);
    fif::FifPicture out { width, height, false,
        std::vector<uint8_t>(static_cast<size_t>(width) * height * 3) };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto e = [&](int dx, int dy) {
                return elevation[static_cast<size_t>(y + 1 + dy) * (width + 2) + x + 1 + dx];
            };
            const double g = e(0, 0);
            const double slope = e(-1, -1) - e(1, 1);
            double landColour[3], seaColour[3];
            // Both scales start at the sea level grey: 176 is (176 - 97) / 158 = 0.5 on the land
            // scale, and Tint clamps it to 0 on the sea scale.
            Tint(kLand, (g - kSeaLevelGrey) / (255 - kSeaLevelGrey), landColour);
            Tint(kSea, (kSeaLevelGrey - g) / kSeaLevelGrey, seaColour);
            const double landLight = std::clamp(1 + shading * slope, 0.55, 1.35);
            const double seaLight = std::clamp(1 + shading * 0.3 * slope, 0.8, 1.15);
            // The coastline decides between land and sea, not the height, so land below sea level
            // keeps the lowest land tint. Partly covered coast pixels mix both colours.
            const double a = land[static_cast<size_t>(y) * width + x] / 255.0;
            for (int k = 0; k < 3; ++k) {
                const double v = a * landColour[k] * landLight + (1 - a) * seaColour[k] * seaLight;
                // Light can reach 1.35, so snow at 250 would come to 337 and wrap round in a byte
                // without the clamp.
                out.rgb[(static_cast<size_t>(y) * width + x) * 3 + k]
                    = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            }
        }
    return out;
}

} // namespace atlasbuild::pictures
