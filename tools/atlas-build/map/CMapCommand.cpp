/*
 * Lists the contents of a map data file or draws one view of it to a BMP. Run picks Info or Render
 * by the word after the file name. Info reads the file's tables through CMapFile, while Render
 * first parses its options, then sets up a CMapImager with palette, background and symbols, draws
 * into an indexed image and writes that out. Exit status is 2 for wrong usage and 1 for a file
 * that cannot be read or written.
 */
#include "map/CMapCommand.h"

#include "Arguments.h"
#include "palette/BmpFile.h"
#include "palette/ProgramPalette.h"
#include "vmap/CMapFile.h"
#include "vmap/CMapImager.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <limits>
#include <string>

namespace atlasbuild::map {

namespace {

// Indexed by a class's kind, so the order must follow those numbers: kind 1 prints "line".
const char* const kKinds[] = { "area", "line", "symbol", "text" };

// Defaults for options left out. `out` has none and must be given; a `repeat` of 0 means no
// timing.
struct RenderOptions {
    double lon = 0, lat = 0, extent = 40000;
    int width = 640, height = 480;
    int repeat = 0;
    int symbolCount = 7;
    std::string out, symbols;
};

// Colours as people write them: #RRGGBB, or "none".
std::string ColourText(uint32_t rgb)
{
    // 0 stands for no colour, so pure black is shown as "none" too. The padding matches the seven
    // characters of #RRGGBB and keeps the columns straight.
    if (rgb == 0)
        return "none   ";
    char text[16];
    // Red sits in the lowest byte: 0x332211 prints as #112233.
    std::snprintf(
        text, sizeof text, "#%02X%02X%02X", rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff);
    return text;
}

// The largest picture a render writes, each way.
constexpr int kMaxRenderSide = 8192;

// Handles one key and its value. RefuseValue is reached only when parsing has failed, and an
// unknown key returns false without a message of its own.
bool ParseRenderOption(const std::string& key, const std::string& value, RenderOptions& o)
{
    const char* const command = "map render";
    if (key == "--center")
        return ParsePosition(value, o.lon, o.lat)
            || RefuseValue(command, key, value,
                "LON,LAT in degrees, longitude -180 to 180 and latitude -90 to 90");
    // For a double, min() is the smallest positive normal number, not the most negative one, so
    // the lower bound shuts out 0 and everything below it.
    if (key == "--extent")
        return ParseNumber(value, std::numeric_limits<double>::min(),
                   std::numeric_limits<double>::max(), o.extent)
            || RefuseValue(command, key, value, "a finite width in km above 0");
    if (key == "--size")
        return ParseSize(value, kMaxRenderSide, o.width, o.height)
            || RefuseValue(command, key, value,
                "WIDTHxHEIGHT, each a whole number from 1 to " + std::to_string(kMaxRenderSide));
    if (key == "--repeat")
        return ParseInteger(value, 1, INT_MAX, o.repeat)
            || RefuseValue(command, key, value, "a whole number above 0");
    if (key == "--symbol-count")
        return ParseInteger(value, 1, INT_MAX, o.symbolCount)
            || RefuseValue(command, key, value, "a whole number above 0");
    if (key == "--out")
        o.out = value;
    else if (key == "--symbols")
        o.symbols = value;
    else
        return false;
    return true;
}

// Every option takes a value, so an odd number of arguments cannot be right. When a key comes
// twice, the later value stands.
bool ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& o)
{
    if (args.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < args.size(); i += 2)
        if (!ParseRenderOption(args[i], args[i + 1], o))
            return false;
    return !o.out.empty();
}

} // namespace

const char* CMapCommand::Usage()
{
    return "FILE info | FILE render --center LON,LAT --extent KM [--size WxH] --out F.bmp "
           "[--repeat N] [--symbols STRIP.bmp [--symbol-count N]]";
}

// args[0] is the map file and args[1] the action; anything else prints the usage.
int CMapCommand::Run(const std::vector<std::string>& args)
{
    if (args.size() >= 2 && args[1] == "info")
        return Info(args[0]);
    // Passes on what follows the action, which Render expects as key and value pairs.
    if (args.size() >= 2 && args[1] == "render")
        return Render(args[0], { args.begin() + 2, args.end() });
    std::fprintf(stderr, "usage: atlas-build map %s\n", Usage());
    return 2;
}

int CMapCommand::Info(const std::string& path)
{
    vmap::CMapFile file;
    if (!file.Open(path)) {
        std::fprintf(
            stderr, "map: %s is not a valid map data file (%s)\n", path.c_str(), file.Error());
        return 1;
    }
    std::printf("%s: %zu bytes\nlevels (closest first):\n", path.c_str(), file.FileSize());
    for (size_t i = 0; i < file.Levels().size(); ++i) {
        const auto& l = file.Levels()[i];
        // The vertex total is summed over the parts of each feature in the level, where firstPart
        // and partCount mark a feature's run in the shared parts table.
        size_t vertices = 0;
        for (const auto& f : file.LevelFeatures(i))
            for (const auto& p : file.Parts().subspan(f.firstPart, f.partCount))
                vertices += p.vertexCount;
        std::printf("  %zu  from %8.0f km  %7u features  %8zu vertices  %6u points\n", i, l.extent,
            l.featureCount, vertices, l.pointCount);
    }
    std::printf("layers:\n");
    // Names are printed with an explicit length, so they need no terminating zero.
    for (size_t i = 0; i < file.Layers().size(); ++i)
        std::printf("  %zu  \"%.*s\"\n", i, int(file.Layers()[i].name.length),
            file.Text(file.Layers()[i].name).data());
    std::printf("classes:\n");
    for (size_t i = 0; i < file.Classes().size(); ++i) {
        const auto& c = file.Classes()[i];
        auto name = file.Text(c.name);
        std::printf("  %2zu  %-24.*s layer %u  %-6s fill %s  line %s  %s%s\n", i, int(name.size()),
            name.data(), c.layer, kKinds[c.kind], ColourText(c.fillColour).c_str(),
            ColourText(c.lineColour).c_str(), c.visible ? "visible" : "hidden",
            c.listed ? "" : ", unlisted");
    }
    return 0;
}

// Options are parsed before the file is opened, so a mistake in them is reported as wrong usage
// even if the file is bad as well.
int CMapCommand::Render(const std::string& path, const std::vector<std::string>& options)
{
    RenderOptions o;
    if (!ParseRenderOptions(options, o)) {
        std::fprintf(stderr, "usage: atlas-build map %s\n", Usage());
        return 2;
    }
    vmap::CMapImager imager;
    if (!imager.Open(path)) {
        std::fprintf(
            stderr, "map: %s is not a valid map data file (%s)\n", path.c_str(), imager.Error());
        return 1;
    }
    uint32_t entries[palette::kPaletteSize];
    for (int i = 0; i < palette::kPaletteSize; ++i) {
        const auto& rgb = palette::ProgramPalette()[i];
        // Packs red into the low byte, the layout ColourText reads: r 17, g 34, b 51 becomes
        // 0x332211.
        entries[i] = rgb.r | rgb.g << 8 | rgb.b << 16;
    }
    imager.SetPalette(entries, palette::kPaletteSize);
    // What the map leaves uncovered shows as sea. The colour is taken from the entries filled
    // above, so this has to follow the loop.
    imager.SetBackground(entries[palette::kSeaIndex]);
    // An unreadable symbol strip is not fatal; the picture is still made and the exit status can
    // still be 0.
    if (!o.symbols.empty() && !imager.SetSymbols(o.symbols, o.symbolCount))
        std::fprintf(stderr, "map: %s unreadable; symbols drawn as dots\n", o.symbols.c_str());
    palette::IndexedImage image(o.width, o.height);
    // The target borrows the image's pixels, so each Draw fills the picture WriteBmp saves, and
    // `image` must outlive it.
    vmap::Raster8 target { image.pixels.data(), o.width, o.height, o.width };
    // This draw makes the picture even without --repeat and is not timed, which keeps any
    // first-time cost out of the figures below.
    imager.Draw(target, o.lon, o.lat, o.extent);
    if (o.repeat > 0) {
        std::vector<double> times;
        for (int i = 0; i < o.repeat; ++i) {
            auto start = std::chrono::steady_clock::now();
            imager.Draw(target, o.lon, o.lat, o.extent);
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        // The middle element is the median only once sorted. Five runs give index 2, the true
        // middle; four also give index 2, the upper of the middle two.
        std::sort(times.begin(), times.end());
        std::printf("level %zu: median redraw %.3f ms over %d\n", imager.LastLevel(),
            times[times.size() / 2], o.repeat);
    }
    if (!palette::WriteBmp(o.out, image)) {
        std::fprintf(stderr, "map: cannot write %s\n", o.out.c_str());
        return 1;
    }
    return 0;
}

} // namespace atlasbuild::map
