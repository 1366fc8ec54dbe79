// The stage "dataset": writes the installed settings file, the about text, the credits and the
// guided tour's stops into the data set, rewriting a file only when its content changes. It runs
// after the picture stage, whose list of picture sources and photographs the credits take in, and
// so after the content stage, whose place list the add-on modules' settings and the tour take in.

#include "CProgress.h"
#include "CRegistry.h"
#include "dataset/Credits.h"
#include "dataset/InstalledFiles.h"
#include "dataset/ModuleSettings.h"
#include "dataset/TourFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace atlasbuild::dataset {

namespace fs = std::filesystem;

namespace {

bool SameContent(const fs::path& file, const std::string& text)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    const std::string current(
        (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return current == text;
}

// Written beside the target and renamed over it, so a reader never sees half a file.
bool WriteIfChanged(const fs::path& file, const std::string& text)
{
    if (SameContent(file, text))
        return true;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    const fs::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(text.data(), std::streamsize(text.size())))
            return false;
    }
    fs::rename(temporary, file, error);
    return !error;
}

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return in ? std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())
              : std::string();
}

// A data set built without the content stage has no places to tour, and so no tour.
bool WriteTour(const BuildContext& ctx)
{
    const fs::path list = ctx.work / "content/places.tsv";
    std::error_code error;
    if (!fs::exists(list, error))
        return true;
    map::CPlaceList places;
    return places.Load(list)
        && WriteIfChanged(ctx.out / "gazette/tour.txt", TourText(places.Places()));
}

bool RunDatasetStage(BuildContext& ctx)
{
    if (ctx.progress)
        ctx.progress->Begin("dataset", "orb.ini, about.txt, credits.txt and tour.txt", 4);
    // The add-on modules' sections name the places the content stage numbered.
    bool ok = WriteIfChanged(ctx.out / "orb.ini",
        InstalledIni() + "\r\n" + ModuleSettings(ReadText(ctx.work / "content/places.tsv")));
    if (ctx.progress)
        ctx.progress->Advance();
    // The dialogs read their texts from the gazette folder, beside the database.
    ok = WriteIfChanged(ctx.out / "gazette/about.txt", AboutText()) && ok;
    std::error_code error;
    fs::remove(ctx.out / "about.txt", error); // where earlier builds put it
    if (ctx.progress)
        ctx.progress->Advance();
    ok = WriteIfChanged(ctx.out / "gazette/credits.txt",
             CreditsText(ReadText(ctx.work / "pictures/credits.txt")))
        && ok;
    if (ctx.progress)
        ctx.progress->Advance();
    ok = WriteTour(ctx) && ok;
    if (ctx.progress) {
        ctx.progress->Advance();
        ctx.progress->End();
    }
    if (!ok)
        std::fprintf(stderr,
            "dataset: cannot write orb.ini, about.txt, credits.txt or tour.txt in %s\n",
            ctx.out.string().c_str());
    return ok;
}

const bool kRegistered
    = CRegistry::Instance().AddStage({ "dataset", { "pictures" }, RunDatasetStage });

} // namespace

} // namespace atlasbuild::dataset
