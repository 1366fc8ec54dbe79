// atlas-guide: makes the User Guide of a data set. It runs the atlas on the headless backend
// in the data set's folder, photographs every window the guide shows (GuideShots.cpp) into
// its "guide/" folder and writes the guide's page, "atlas.html", beside the settings file.
//
//   atlas-guide --data FOLDER [--page PAGE]
//
// PAGE is the written guide (res/guide/atlas.html of the source tree by default). Nothing of
// the run reaches the user's own settings: the program reads a settings folder of its own, and
// listens for other programs in a runtime folder of its own.

#include "CGuideCamera.h"
#include "GuidePage.h"
#include "GuideShots.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The user's settings of the run: no quick start (its gazetteer would wait for the user).
constexpr const char* kUserSettings = "[Settings]\nQuickStart=0\n";

struct Options {
    fs::path data;
    fs::path page = ATLAS_GUIDE_PAGE;
};

bool ReadOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--data")
            options.data = argv[i + 1];
        else if (name == "--page")
            options.page = argv[i + 1];
        else
            return false;
    }
    return argc % 2 == 1 && !options.data.empty();
}

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return in ? std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())
              : std::string();
}

// Written beside the target and renamed over it, so a reader never sees half a page.
bool WriteText(const fs::path& file, const std::string& text)
{
    const fs::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(text.data(), std::streamsize(text.size())))
            return false;
    }
    std::error_code error;
    fs::rename(temporary, file, error);
    return !error;
}

// A settings folder for this run only, removed at the end.
struct CSettingsFolder {
    fs::path path;
    CSettingsFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "atlas-guide-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path = pattern;
    }
    ~CSettingsFolder()
    {
        std::error_code ignored;
        if (!path.empty())
            fs::remove_all(path, ignored);
    }
};

int TakePictures(const Options& options, const std::string& page)
{
    std::error_code error;
    const fs::path pictures = options.data / "guide";
    fs::create_directories(pictures, error);
    fs::current_path(options.data, error);
    if (error) {
        std::fprintf(stderr, "atlas-guide: cannot enter %s\n", options.data.c_str());
        return 1;
    }
    guideshots::CGuideCamera camera(fs::absolute(pictures));
    if (!camera.Start()) {
        std::fprintf(stderr, "atlas-guide: the atlas did not start in %s\n", options.data.c_str());
        return 1;
    }
    for (size_t i = 0; i < guideshots::kGuideShotCount; ++i) {
        const guideshots::GuideShot& shot = guideshots::kGuideShots[i];
        if (!shot.take(camera, shot.file))
            fs::remove(pictures / shot.file, error); // an old picture of it would be stale
    }
    const guideshots::GuidePage made = guideshots::MakeGuidePage(page, camera.Taken());
    for (const std::string& picture : made.leftOut)
        std::fprintf(
            stderr, "atlas-guide: no picture %s; its figure is left out\n", picture.c_str());
    if (!WriteText("atlas.html", made.html)) {
        std::fprintf(stderr, "atlas-guide: cannot write atlas.html in %s\n", options.data.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ReadOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: atlas-guide --data FOLDER [--page PAGE]\n");
        return 2;
    }
    const std::string page = ReadText(options.page);
    if (page.empty()) {
        std::fprintf(stderr, "atlas-guide: cannot read %s\n", options.page.c_str());
        return 1;
    }
    options.data = fs::absolute(options.data);
    CSettingsFolder settings;
    if (settings.path.empty()) {
        std::fprintf(stderr, "atlas-guide: cannot make a settings folder\n");
        return 1;
    }
    std::error_code error;
    fs::create_directories(settings.path / "kestrel-atlas", error);
    if (!WriteText(settings.path / "kestrel-atlas/orb.ini", kUserSettings))
        return 1;
    ::setenv("XDG_CONFIG_HOME", settings.path.c_str(), 1);
    // The run's own runtime folder: no other program reaches this atlas while it is photographed.
    const fs::path runtime = settings.path / "runtime";
    if (::mkdir(runtime.c_str(), 0700) != 0)
        return 1;
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::setenv("ATLAS_BACKEND", "headless", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    return TakePictures(options, page);
}
