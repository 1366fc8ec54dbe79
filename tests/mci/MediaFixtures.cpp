#include "MediaFixtures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace mcitest {

namespace {

namespace fs = std::filesystem;

bool Run(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

// Keeps the front part of a file: with a share of 0.4, 1000 bytes become 400. The start stays
// intact, so only the end of the media is lost.
void Truncate(const fs::path& from, const fs::path& to, double share)
{
    std::ifstream in(from, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(to, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size() * share));
}

// Makes every clip in `dir`; false when ffmpeg cannot.
bool MakeClips(const fs::path& dir)
{
    const std::string ff = "ffmpeg -hide_banner -loglevel error -y ";
    const std::string d = "'" + dir.string() + "/";
    const bool ok
        = Run(ff
              + "-f lavfi -i sine=frequency=440:sample_rate=22050:duration=1 -c:a pcm_s16le -ac "
                "1 "
              + d + "tone.wav'")
        && Run(ff
            + "-f lavfi -i testsrc=size=320x240:rate=15:duration=2 -f lavfi -i "
              "sine=frequency=440:sample_rate=22050:duration=2 -c:v mjpeg -q:v 3 -pix_fmt "
              "yuvj420p "
              "-c:a pcm_s16le -ac 1 "
            + d + "clip.avi'")
        && Run(ff
            + "-f lavfi -i testsrc=size=64x48:rate=15:duration=1 -c:v mjpeg -pix_fmt yuvj420p " + d
            + "small.avi'")
        && Run(ff
            + "-f lavfi -i sine=frequency=440:sample_rate=22050:duration=2 -c:a pcm_s16le -ac "
              "1 "
            + d + "long.wav'");
    if (!ok)
        return false;
    std::ofstream(dir / "notmedia.avi") << "This is a text file, not a clip.\n";
    Truncate(dir / "clip.avi", dir / "truncated.avi", 0.4);
    Truncate(dir / "long.wav", dir / "truncated.wav", 0.4);
    return true;
}

// Several test programs use the clips at once (ctest -j): each makes them in a folder of its
// own and renames it into place, so none ever reads a clip another is still writing.
fs::path MakeAll()
{
    const fs::path dir = fs::path(ATLAS_BINARY_DIR) / "mci clips";
    if (fs::exists(dir / "clip.avi"))
        return dir;
    const fs::path own = dir.string() + "." + std::to_string(::getpid());
    fs::remove_all(own);
    fs::create_directories(own);
    if (!MakeClips(own)) {
        fs::remove_all(own);
        return {};
    }
    std::error_code error;
    fs::rename(own, dir, error);
    // Another program was first: its clips are the same.
    if (error)
        fs::remove_all(own);
    return fs::exists(dir / "clip.avi") ? dir : fs::path();
}

} // namespace

std::string Fixture(const char* name)
{
    static const fs::path dir = MakeAll();
    return dir.empty() ? std::string() : (dir / name).string();
}

} // namespace mcitest
