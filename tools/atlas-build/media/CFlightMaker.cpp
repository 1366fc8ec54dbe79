/*
 * Makes one short video for each usable row of videos.tsv, zooming in on a place. Run reads the
 * rows and hands them to ForEachParallel, and MakeClip does the work for one of them. For each
 * frame it starts this same program again with its map command, then has ffmpeg join the pictures.
 * The map file must therefore have been built before, and a clip is skipped when it is no older
 * than the map and the table.
 */
#include "media/CFlightMaker.h"

#include "CProgress.h"
#include "media/CSpeechMaker.h"
#include "media/Spawn.h"

#include <cmath>
#include <cstdio>

namespace atlasbuild::media {

namespace fs = std::filesystem;

namespace {

// The video floater's box is 238 x 177; codecs want even sizes.
constexpr const char* kFrameSize = "240x176";
constexpr int kFrames = 40;
// With 40 frames, a clip lasts four seconds.
constexpr int kFramesPerSecond = 10;

std::string Decimal(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", v);
    return text;
}

} // namespace

bool CFlightMaker::MakeClip(const CFlight& flight) const
{
    const fs::path target = m_context.out / "video" / flight.file;
    const fs::path manifest = m_context.work / "content" / "videos.tsv";
    const fs::path map = m_context.out / "map" / "world.map";
    std::error_code ec;
    // A time that cannot be read counts as the earliest possible, so a missing map does not make
    // an existing clip out of date.
    if (!m_context.force && fs::exists(target)
        && fs::last_write_time(target, ec) >= fs::last_write_time(manifest, ec)
        && fs::last_write_time(target, ec) >= fs::last_write_time(map, ec))
        return true;
    // Flattens subfolders into one directory name: "a/b.avi" gets its frames in "a_b.avi".
    std::string name = flight.file;
    for (char& c : name)
        c = c == '/' ? '_' : c;
    const fs::path frames = m_context.work / "media" / "frames" / name;
    fs::create_directories(frames, ec);
    fs::create_directories(target.parent_path(), ec);
    const std::string self = fs::read_symlink("/proc/self/exe", ec).string();
    // A steady fly-in: the view narrows by the same factor each frame, to a fifth at the end.
    for (int i = 0; i < kFrames; ++i) {
        // The exponent runs from 0 to 1, so an extent of 1000 ends at 200, shrinking by about 4
        // percent a frame. Without the cast the integer division would give 0 until the last
        // frame.
        const double extent = flight.extent * std::pow(0.2, static_cast<double>(i) / (kFrames - 1));
        char frame[32];
        // Numbered from 0 with three digits to match the pattern given to ffmpeg below.
        std::snprintf(frame, sizeof frame, "f%03d.bmp", i);
        if (!RunProgram({ self, "map", map.string(), "render", "--center",
                Decimal(flight.lon) + "," + Decimal(flight.lat), "--extent", Decimal(extent),
                "--size", kFrameSize, "--out", (frames / frame).string() })) {
            std::fprintf(stderr, "media: the map would not draw %s\n", flight.file.c_str());
            return false;
        }
    }
    // The temporary name still ends in .avi because ffmpeg picks the container from the extension.
    const fs::path temp = fs::path(target).concat(".part.avi");
    const bool encoded = RunProgram({ "ffmpeg", "-hide_banner", "-loglevel", "error", "-y",
        "-framerate", std::to_string(kFramesPerSecond), "-i", (frames / "f%03d.bmp").string(),
        "-c:v", "mjpeg", "-q:v", "4", "-pix_fmt", "yuvj420p", temp.string() });
    // Done before the result is tested, so the frames go whether or not encoding worked.
    fs::remove_all(frames, ec);
    if (!encoded) {
        std::fprintf(stderr, "media: ffmpeg could not encode %s\n", flight.file.c_str());
        return false;
    }
    fs::rename(temp, target, ec);
    return !ec;
}

bool CFlightMaker::Run()
{
    std::vector<std::vector<std::string>> rows;
    if (!ReadTsv((m_context.work / "content" / "videos.tsv").string(), rows)) {
        std::fprintf(stderr, "media: no videos.tsv; the content stage must run first\n");
        return false;
    }
    std::vector<CFlight> flights;
    for (const auto& r : rows) {
        // The name is joined to the output directory, hence the path check. Columns 2 to 4 hold
        // longitude, latitude and extent.
        if (r.size() < 5 || !IsSafeRelative(r[0])) {
            std::fprintf(
                stderr, "media: videos.tsv line skipped (%s)\n", r.empty() ? "" : r[0].c_str());
            continue;
        }
        const double extent = std::atof(r[4].c_str());
        // Written as a negation so that NaN is turned away too; text that is not a number reads as
        // 0 and is dropped as well.
        if (!(extent > 0))
            continue;
        flights.push_back({ r[0], std::atof(r[2].c_str()), std::atof(r[3].c_str()), extent });
    }
    if (m_context.progress)
        m_context.progress->Begin("media", "video flights", flights.size());
    const bool ok = ForEachParallel(flights.size(), m_context.jobs, [&](size_t i) {
        const bool done = MakeClip(flights[i]);
        // Failed clips advance the count as well, so it follows the clips attempted.
        if (m_context.progress)
            m_context.progress->Advance();
        return done;
    });
    if (m_context.progress)
        m_context.progress->End();
    return ok;
}

} // namespace atlasbuild::media
