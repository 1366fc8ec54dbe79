// The "map" stage of atlas-build, which writes the map data file, and the "map" command, which
// inspects and renders one with the engine the program uses.

#include "CProgress.h"
#include "CRegistry.h"
#include "map/CMapCommand.h"
#include "map/CWorldBuilder.h"
#include "vmap/CMapWriter.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace atlasbuild::map {

namespace {

namespace fs = std::filesystem;

// A path whose time cannot be read is passed over, which covers optional sources that RunStage has
// cleared to an empty path.
fs::file_time_type NewestInput(const std::vector<fs::path>& inputs)
{
    fs::file_time_type newest {};
    std::error_code ec;
    for (const fs::path& p : inputs) {
        auto t = fs::last_write_time(p, ec);
        if (!ec && t > newest)
            newest = t;
    }
    return newest;
}

// Gathers the source paths, has CWorldBuilder fill the model and CMapWriter write it. Missing
// places, Natural Earth data or rivers leave an empty path and do not stop the stage here; a
// failed build or write does.
bool RunStage(BuildContext& ctx)
{
    WorldSources sources;
    sources.worldAtlas = ctx.sources / "npm/world-atlas";
    sources.countries = ctx.sources / "npm/world-countries/countries.json";
    sources.naturalEarth = ctx.sources / "deb/marble-qt-data/usr/share/marble/data/naturalearth";
    sources.places = ctx.work / "content/places.tsv";
    std::error_code ec;
    if (!fs::exists(sources.places)) {
        std::fprintf(stderr, "map: %s missing; the map gets no places, labels or markers\n",
            sources.places.c_str());
        sources.places.clear();
    }
    if (!fs::exists(sources.naturalEarth))
        sources.naturalEarth.clear();
    // The finest river lines installed: the high resolution, else the intermediate one.
    for (const char* rivers : { "deb/gmt-gshhg-high/usr/share/gmt-gshhg/binned_river_h.nc",
             "deb/gmt-gshhg-low/usr/share/gmt-gshhg/binned_river_i.nc" })
        if (sources.rivers.empty() && fs::exists(ctx.sources / rivers))
            sources.rivers = ctx.sources / rivers;
    fs::path out = ctx.out / "map/world.map";
    // The running program is itself an input, so a map older than the tool is built again.
    std::vector<fs::path> inputs { sources.worldAtlas / "countries-10m.json", sources.countries,
        sources.places, sources.rivers, fs::read_symlink("/proc/self/exe", ec) };
    auto built = fs::last_write_time(out, ec);
    // When the map does not exist yet, ec is set by the call above and the stage goes on to build.
    // No call that reuses ec may come between the two.
    if (!ctx.force && !ec && built >= NewestInput(inputs)) {
        std::fprintf(stderr, "map: %s is current\n", out.c_str());
        return true;
    }
    vmap::MapModel model;
    CWorldBuilder builder(ctx.progress);
    if (!builder.Build(sources, model))
        return false;
    fs::create_directories(out.parent_path(), ec);
    if (!vmap::CMapWriter::WriteFile(model, out.string())) {
        std::fprintf(stderr, "map: cannot write %s\n", out.c_str());
        return false;
    }
    std::fprintf(stderr, "map: wrote %s (%ju bytes)\n", out.c_str(),
        static_cast<uintmax_t>(fs::file_size(out, ec)));
    return true;
}

// Initialising this constant is what registers the stage and the command, as nothing outside the
// file can name RunStage. The command is added only if adding the stage returned true.
const bool kRegistered = CRegistry::Instance().AddStage({ "map", { "content" }, RunStage })
    && CRegistry::Instance().AddCommand({ "map", CMapCommand::Usage(), CMapCommand::Run });

} // namespace

} // namespace atlasbuild::map
