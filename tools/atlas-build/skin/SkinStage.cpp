/*
 * Draws the skin and writes it out, either as a stage of the data-set build or as a subcommand.
 * The stage hashes its inputs and compares the result with a stamp left by the last successful
 * run, and skips the work if the hash matches and the listed outputs still exist. Otherwise it
 * builds the pictures, writes them with the title sound and the symbol font, and renews the stamp
 * last. The command keeps no stamp, so it draws on each call, and it can also produce a contact
 * sheet.
 */
#include "skin/SkinStage.h"

#include "CProgress.h"
#include "palette/BmpFile.h"
#include "skin/ContactSheet.h"
#include "skin/MapSymbolFont.h"
#include "skin/ProgramResources.h"
#include "skin/TitleSound.h"

#include <cstdio>
#include <sstream>

namespace atlasbuild::skin {

namespace fs = std::filesystem;

namespace {

// Initialising this constant is what registers the stage and the command, during static
// initialisation; its value is not used.
const bool kRegistered = [] {
    CRegistry::Instance().AddStage({ "skin", {}, RunSkinStage });
    CRegistry::Instance().AddCommand({ "skin",
        "[--res DIR] [--land FILE] [--features FILE] [--out DIR] [--sheet PNG]", RunSkinCommand });
    return true;
}();

// FNV-1a over names and contents: a change to any description, icon or source map rebuilds.
uint64_t Fingerprint(const std::vector<fs::path>& files)
{
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ p[i]) * 1099511628211ull;
    };
    std::vector<uint8_t> bytes;
    for (const fs::path& f : files) {
        const std::string name = f.string();
        // The name counts even if the file can't be read, so adding or removing an input changes
        // the result. The order of the list matters too.
        mix(name.data(), name.size());
        if (palette::ReadWholeFile(f, bytes))
            mix(bytes.data(), bytes.size());
    }
    std::error_code ec;
    // The program file's own time is mixed in, so a rebuilt tool redraws the skin even when the
    // inputs are the same. The error_code form does not throw if the path can't be read.
    const auto self = fs::last_write_time("/proc/self/exe", ec).time_since_epoch().count();
    mix(&self, sizeof self);
    return h;
}

// Names what RunSkinStage writes and must be kept in step with it: an output left out here would
// not be missed if someone deleted it.
std::vector<fs::path> Outputs(const std::vector<BuiltPicture>& pictures, const fs::path& out)
{
    std::vector<fs::path> files;
    for (const BuiltPicture& p : pictures)
        files.push_back(out / p.desc.file);
    files.push_back(out / "graphics" / "title.wav");
    files.push_back(out / kMapFontFile);
    return files;
}

// Reads what WriteStamp wrote: the fingerprint in decimal on the first line, then one output path
// a line. An unreadable stamp, another fingerprint or a lost output means a rebuild.
bool StampCurrent(const fs::path& stamp, uint64_t fingerprint)
{
    std::vector<uint8_t> bytes;
    if (!palette::ReadWholeFile(stamp, bytes))
        return false;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    uint64_t stored = 0;
    if (!(in >> stored) || stored != fingerprint)
        return false;
    std::string file;
    size_t count = 0;
    // Skipping white space first steps over the line end left behind the number; getline then
    // keeps spaces inside a path.
    while (std::getline(in >> std::ws, file)) {
        if (!fs::exists(file))
            return false;
        ++count;
    }
    // A stamp that lists no outputs proves nothing and does not count as current.
    return count > 0;
}

bool WriteStamp(const fs::path& stamp, uint64_t fingerprint, const std::vector<fs::path>& outputs)
{
    std::string text = std::to_string(fingerprint) + "\n";
    for (const fs::path& f : outputs)
        text += f.string() + "\n";
    return palette::WriteFileAtomically(stamp, std::vector<uint8_t>(text.begin(), text.end()));
}

} // namespace

bool RunSkinStage(BuildContext& ctx)
{
    const CSkinBuilder builder(CSkinBuilder::DefaultInputs(ctx.sources));
    // Taken before drawing starts, so an input edited during the build no longer matches the stamp
    // and is picked up next time.
    const uint64_t fingerprint = Fingerprint(builder.InputFiles());
    const fs::path stamp = ctx.work / "skin" / "inputs.stamp";
    if (!ctx.force && StampCurrent(stamp, fingerprint)) {
        std::fprintf(stderr, "skin: up to date\n");
        return true;
    }
    std::vector<BuiltPicture> pictures;
    std::string error;
    CProgress* progress = ctx.progress;
    // Expects a call with done at 0 and then one for each picture. If total is 0, that first call
    // both begins and ends the display.
    auto report = [progress](size_t done, size_t total) {
        if (!progress)
            return;
        if (done == 0)
            progress->Begin("skin", "pictures", total);
        else
            progress->Advance();
        if (done == total)
            progress->End();
    };
    // The steps stop at the first failure, whose message is in error. Nothing is written until all
    // the pictures have been built, and the stamp is not touched on failure.
    if (!builder.Build(pictures, error, report) || !CSkinBuilder::Write(pictures, ctx.out, error)
        || !WriteTitleSound(builder.Inputs().resources / "title-sound.txt",
            ctx.out / "graphics" / "title.wav", error)
        || !WriteMapSymbolFont(ctx.out / kMapFontFile, error)) {
        std::fprintf(stderr, "skin: %s\n", error.c_str());
        return false;
    }
    // A stamp that can't be written costs just a redraw, so the stage still succeeds.
    if (!WriteStamp(stamp, fingerprint, Outputs(pictures, ctx.out)))
        std::fprintf(
            stderr, "skin: cannot write %s; the next build redraws the skin\n", stamp.c_str());
    return true;
}

// Returns 0 on success, 1 when building or writing fails and 2 for a bad command line.
int RunSkinCommand(const std::vector<std::string>& args)
{
    SkinInputs inputs = CSkinBuilder::DefaultInputs("build/sources");
    fs::path out, sheet;
    for (size_t i = 0; i < args.size(); ++i) {
        // An option that comes last without its value falls through to the usage message.
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--res" && hasValue)
            inputs.resources = args[++i];
        else if (args[i] == "--land" && hasValue)
            inputs.land = args[++i];
        else if (args[i] == "--features" && hasValue)
            inputs.features = args[++i];
        else if (args[i] == "--out" && hasValue)
            out = args[++i];
        else if (args[i] == "--sheet" && hasValue)
            sheet = args[++i];
        else {
            std::fprintf(stderr,
                "usage: atlas-build skin [--res DIR] [--land FILE] [--features FILE] [--out DIR] "
                "[--sheet PNG]\n");
            return 2;
        }
    }
    // With --sheet alone, out stays empty and no data files are written; the default folder
    // applies when neither is given.
    if (out.empty() && sheet.empty())
        out = "build/data";
    std::vector<BuiltPicture> pictures;
    std::string error;
    if (!CSkinBuilder(inputs).Build(pictures, error)) {
        std::fprintf(stderr, "skin: %s\n", error.c_str());
        return 1;
    }
    // A folder of other pictures (an add-on module's) may come without a title sound; the
    // symbol font goes with the program's own skin.
    const fs::path chime = inputs.resources / "title-sound.txt";
    if (!out.empty()
        && (!CSkinBuilder::Write(pictures, out, error)
            || (fs::exists(chime)
                && (!WriteTitleSound(chime, out / "graphics" / "title.wav", error)
                    || !WriteMapSymbolFont(out / kMapFontFile, error))))) {
        std::fprintf(stderr, "skin: %s\n", error.c_str());
        return 1;
    }
    // The sheet comes after the data files, so if it fails they are already in place although the
    // command returns 1.
    if (!sheet.empty()) {
        std::vector<ResourceEntry> entries;
        std::vector<palette::IndexedImage> images;
        if (!DrawProgramResources(inputs.resources, entries, images, error)
            || !WriteContactSheet(pictures, entries, images, sheet, error)) {
            std::fprintf(stderr, "skin: %s\n", error.c_str());
            return 1;
        }
    }
    std::printf("skin: %zu pictures\n", pictures.size());
    return 0;
}

} // namespace atlasbuild::skin
