/*
 * Turns the picture lists of the content stage into files under the output folder: FIF masters,
 * flag and language bitmaps, and one default picture. Run first plans: PlanList hands the rows of
 * a list to a planner, which queues a job for an output that is not current. RunJobs then loads
 * the shared map data once and lets worker threads take jobs from the queue. FIF jobs end in
 * WriteFif, which adds a measured line to m_quality under a lock. WriteReport comes last, after a
 * run without failures, and merges those lines with the earlier report.
 */
#include "pictures/CPictureStage.h"

#include "CProgress.h"
#include "fif/CFifDecoder.h"
#include "palette/BmpFile.h"
#include "palette/CPaletteReducer.h"
#include "pictures/CTsvFile.h"
#include "pictures/FlagPicture.h"
#include "pictures/ImageFiles.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <thread>

namespace atlasbuild::pictures {

namespace {

// Masters are twice the picture floater's box, so the enlarged and printed pictures are
// decoded from real detail; photographs keep their own size when smaller.
constexpr int kMasterWidth = 700;
constexpr int kMasterHeight = 444;
constexpr int kFlagWidth = 200; // the country profile's flag box
constexpr int kFlagHeight = 120;
constexpr int kLanguageWidth = 192; // the pronunciation floater's picture box
constexpr int kLanguageHeight = 54;
constexpr int kDefaultWidth = 350; // the nature floater's picture box
constexpr int kDefaultHeight = 192;

// Peak signal-to-noise ratio in decibels, from the mean squared difference of the bytes: a mean of
// 65.025 gives 10 * log10(65025 / 65.025) = 30. Identical pictures would divide by zero, so they
// get 99.
double Psnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    double se = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        se += (static_cast<double>(a[i]) - b[i]) * (static_cast<double>(a[i]) - b[i]);
    return se == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 * static_cast<double>(a.size()) / se);
}

// A master holds no more than twice its source's detail: at least the floater's box, at
// most twice it. The satellite mosaic has 7.5 pixels to a degree, the elevation tiles 30.
void MasterSize(const GeoBox& box, bool relief, int& width, int& height)
{
    const double perDegree = relief ? 30.0 : 7.5;
    const double ground
        = (box.east - box.west) * std::cos((box.south + box.north) / 2 * M_PI / 180);
    // The width in degrees, as measured on the ground, that a full master frame would cover with
    // the box fitted inside it. The larger of the two ratios is the side that limits the fit.
    const double span
        = std::max(ground / kMasterWidth, (box.north - box.south) / kMasterHeight) * kMasterWidth;
    // For a box 10 degrees wide and 5 high on the equator, span is 10. Satellite gives 2 * 10 *
    // 7.5 / 700 = 0.21, raised to 0.5, so the frame is 350 x 222; relief gives 0.86, a frame about
    // 600 wide. Relief reaches the full frame at a span of about 11.7 degrees, satellite at about
    // 46.7.
    const double scale = std::clamp(2 * span * perDegree / kMasterWidth, 0.5, 1.0);
    CEarthImagery::FitSize(box, static_cast<int>(kMasterWidth * scale),
        static_cast<int>(kMasterHeight * scale), width, height);
}

bool ParseBox(const CTsvFile& list, size_t row, GeoBox& box)
{
    char* end = nullptr;
    const std::string* f[4] = { &list.Field(row, "west"), &list.Field(row, "south"),
        &list.Field(row, "east"), &list.Field(row, "north") };
    double v[4];
    for (int k = 0; k < 4; ++k) {
        // strtod stops at the first character it cannot use, so anything but the terminator there
        // means trailing text. An empty field also ends on the terminator and needs its own test.
        v[k] = std::strtod(f[k]->c_str(), &end);
        if (f[k]->empty() || *end != 0)
            return false;
    }
    // A box across the date line has its east below its west: 170 to -170 becomes 170 to 190, 20
    // degrees wide. Equal east and west are not turned and fail the test below.
    box = { v[0], v[1], v[2] < v[0] ? v[2] + 360 : v[2], v[3] };
    return box.north > box.south && box.east > box.west;
}

// A picture name from a list: relative, '/'-separated, no way out of the picture folder.
bool SafeRelative(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos)
        return false;
    // Whole parts are compared, so a name that merely contains two dots, such as "a..b", passes.
    for (const auto& part : std::filesystem::path(name))
        if (part == ".." || part == ".")
            return false;
    return true;
}

} // namespace

bool CPictureStage::Run()
{
    // Set before planning, because the planners build their output paths from it and WriteFif
    // names its report lines relative to it.
    m_folder = m_ctx.out / "pictures";
    const std::filesystem::path lists = m_ctx.work / "content";
    if (!std::filesystem::exists(lists / "pictures.tsv")) {
        std::fprintf(stderr, "pictures: %s is missing; the content stage writes it\n",
            (lists / "pictures.tsv").string().c_str());
        return false;
    }
    // Only the picture list is required. The first bad row in a list ends the run here, before a
    // job has started.
    if (!PlanList(lists / "pictures.tsv", true, &CPictureStage::PlanPicture)
        || !PlanList(lists / "flags.tsv", false, &CPictureStage::PlanFlag)
        || !PlanList(lists / "lang.tsv", false, &CPictureStage::PlanLanguage))
        return false;
    PlanDefaultPicture();
    return RunJobs() && WriteReport();
}

bool CPictureStage::Current(
    const std::filesystem::path& output, const std::filesystem::path& list) const
{
    std::error_code ec;
    if (m_ctx.force || !std::filesystem::exists(output, ec))
        return false;
    // Equal times count as current. Only the list's time is compared, so a changed source image or
    // a changed constant here needs a forced run or a newer list.
    return std::filesystem::last_write_time(output, ec)
        >= std::filesystem::last_write_time(list, ec);
}

bool CPictureStage::PlanList(
    const std::filesystem::path& path, bool required, bool (CPictureStage::*planRow)(const Row&))
{
    if (!required && !std::filesystem::exists(path))
        return true;
    CTsvFile list;
    if (!list.Load(path)) {
        std::fprintf(stderr, "pictures: cannot read %s\n", path.string().c_str());
        return false;
    }
    for (size_t row = 0; row < list.Rows(); ++row) {
        const std::string& file = list.Field(row, "file");
        if (!SafeRelative(file)) {
            std::fprintf(stderr, "pictures: %s line %zu: bad file name \"%s\"\n",
                path.string().c_str(), row + 2, file.c_str());
            return false;
        }
        if (!(this->*planRow)({ list, row, file, path }))
            return false;
    }
    return true;
}

// `make` runs later on a worker thread, when the table that PlanList read is already gone. It must
// therefore hold copies of the row's values, not references to them.
void CPictureStage::AddJob(const std::filesystem::path& output, const std::filesystem::path& list,
    std::function<bool(std::string& error)> make)
{
    if (!Current(output, list))
        m_jobs.push_back({ output, std::move(make) });
}

bool CPictureStage::PlanPicture(const Row& r)
{
    const std::string& kind = r.list.Field(r.index, "kind");
    const std::filesystem::path output = m_folder / (r.file + ".fif");
    if (kind == "photo") {
        const std::filesystem::path source = m_ctx.sources / r.list.Field(r.index, "source");
        // A photograph the list names but the sources lack leaves its record without a
        // picture (the box shows its background); the build goes on and says so.
        if (!std::filesystem::exists(source)) {
            std::fprintf(stderr, "pictures: warning: %s names %s, which the sources do not have\n",
                r.listPath.string().c_str(), source.string().c_str());
            // Returning true skips the row before its credit is recorded, so the credits name only
            // photographs that were found.
            return true;
        }
        // Recorded before the check for a current output, because the credits are rewritten whole
        // and must also name photographs that this run leaves as they were.
        m_photoCredits.push_back(
            r.list.Field(r.index, "caption") + ": " + r.list.Field(r.index, "licence"));
        AddJob(output, r.listPath, [this, source, output](std::string& error) {
            fif::FifPicture p;
            if (!LoadPicture(source, p, error))
                return false;
            // Scales down only, by the tighter side: 1400 x 600 gives min(0.5, 0.74) = 0.5 and so
            // 700 x 300. The lower bound of 1 matters for extreme shapes: 7000 x 5 scales by 0.1,
            // and its height would be cut to 0.
            if (p.width > kMasterWidth || p.height > kMasterHeight) {
                const double s = std::min(static_cast<double>(kMasterWidth) / p.width,
                    static_cast<double>(kMasterHeight) / p.height);
                p = Resample(p, std::max(1, static_cast<int>(p.width * s)),
                    std::max(1, static_cast<int>(p.height * s)));
            }
            return WriteFif(output, p, error);
        });
        return true;
    }
    GeoBox box;
    if ((kind != "relief" && kind != "satellite") || !ParseBox(r.list, r.index, box)) {
        std::fprintf(stderr, "pictures: %s line %zu: unknown kind or bad box\n",
            r.listPath.string().c_str(), r.index + 2);
        return false;
    }
    // Marks the imagery as needed; the loading itself is left to RunJobs, which skips it when no
    // job is queued.
    m_earthLoaded = true;
    const bool relief = kind == "relief";
    AddJob(output, r.listPath, [this, box, relief, output](std::string& error) {
        int w = 0, h = 0;
        MasterSize(box, relief, w, h);
        return WriteFif(
            output, relief ? m_earth.Relief(box, w, h) : m_earth.Satellite(box, w, h), error);
    });
    return true;
}

bool CPictureStage::PlanFlag(const Row& r)
{
    const std::filesystem::path output = m_folder / (r.file + ".bmp");
    const std::filesystem::path svg = m_ctx.sources / r.list.Field(r.index, "source");
    AddJob(output, r.listPath, [svg, output](std::string& error) {
        palette::IndexedImage image;
        return RenderFlag(svg, kFlagWidth, kFlagHeight, image, error)
            && palette::WriteBmp(output, image);
    });
    return true;
}

bool CPictureStage::PlanLanguage(const Row& r)
{
    m_languagesLoaded = true;
    const std::filesystem::path output = m_folder / "lang" / (r.file + ".dib");
    const std::string countries = r.list.Field(r.index, "countries");
    // The file is written by the same BMP writer as the flags, whatever its extension.
    AddJob(output, r.listPath, [this, countries, output](std::string&) {
        return palette::WriteBmp(
            output, m_languages.Render(countries, kLanguageWidth, kLanguageHeight));
    });
    return true;
}

// The nature floater's picture for text articles: the rainforest of the Amazon from space.
void CPictureStage::PlanDefaultPicture()
{
    m_earthLoaded = true;
    const std::filesystem::path output = m_folder / "default" / "wwfpict.bmp";
    // No list names this picture, so there is no time to compare and an existing file is kept. A
    // change to the box or size below shows only after a forced run or once the file is deleted.
    if (!m_ctx.force && std::filesystem::exists(output))
        return;
    m_jobs.push_back(
        { output, [this, output](std::string&) {
             // The size is fixed rather than fitted: the box is about 27.8 by 15 degrees on the
             // ground, a shape of 1.85 against the 1.82 of 350 x 192, so the stretch is slight.
             const fif::FifPicture p
                 = m_earth.Satellite({ -72, -14, -44, 1 }, kDefaultWidth, kDefaultHeight);
             // Filled with 255 so that the fourth byte of each pixel stays opaque while the loop
             // copies just the three colours.
             std::vector<uint8_t> rgba(static_cast<size_t>(p.width) * p.height * 4, 255);
             for (size_t i = 0; i < static_cast<size_t>(p.width) * p.height; ++i)
                 std::copy_n(&p.rgb[3 * i], 3, &rgba[4 * i]);
             palette::CPaletteReducer reducer;
             return palette::WriteBmp(output, reducer.Reduce(rgba, p.width, p.height));
         } });
}

bool CPictureStage::WriteFif(
    const std::filesystem::path& output, const fif::FifPicture& picture, std::string& error)
{
    // The data set's coding: the default quality, within a tenth of the 24-bit picture.
    fif::FifEncodeOptions options;
    // A full 700 x 444 master is 932400 bytes of RGB, so its file may take 93240.
    options.maxBytes = picture.rgb.size() / 10;
    const std::vector<uint8_t> file = fif::CFifEncoder::Encode(picture, options);
    if (file.empty()) {
        error = "cannot encode";
        return false;
    }
    // Decoding the encoded bytes proves the file readable before it reaches the disk, and yields
    // the pixels for the quality figure.
    fif::CFifDecoder check;
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    if (check.OpenImage(file.data(), file.size()) != 0 || check.DecodeRgb(rgb, w, h) != 0) {
        error = "the written picture does not decode";
        return false;
    }
    // The JPEG gets the size the FIF file really took, not the budget, so that the two figures
    // compare at equal cost.
    const fif::FifPicture jpeg = JpegWithin(picture, file.size());
    char line[512];
    // The columns must keep the order of the heading in WriteReport, which also takes the text
    // before the first tab as the picture's key.
    std::snprintf(line, sizeof line, "%s\t%dx%d\t%zu\t%.1f\t%.2f\t%.2f",
        std::filesystem::relative(output, m_folder).string().c_str(), picture.width, picture.height,
        file.size(), picture.rgb.size() / static_cast<double>(file.size()), Psnr(rgb, picture.rgb),
        jpeg.rgb.empty() ? 0.0 : Psnr(jpeg.rgb, picture.rgb));
    {
        // Jobs finish on several threads at once; only the append is locked, so encoding and
        // measuring run in parallel.
        std::lock_guard<std::mutex> lock(m_reportMutex);
        m_quality.push_back(line);
    }
    return palette::WriteFileAtomically(output, file);
}

bool CPictureStage::RunJobs()
{
    std::string error;
    // Both loads finish before the first thread starts, since the jobs share these two objects and
    // only read pictures from them.
    if (m_earthLoaded && !m_jobs.empty() && !m_earth.Load(m_ctx.sources, error)) {
        std::fprintf(stderr, "pictures: %s\n", error.c_str());
        return false;
    }
    if (m_languagesLoaded && !m_jobs.empty() && !m_languages.Load(m_ctx.sources, error)) {
        std::fprintf(stderr, "pictures: %s\n", error.c_str());
        return false;
    }
    if (m_ctx.progress)
        m_ctx.progress->Begin("pictures", "pictures", m_jobs.size());
    std::atomic<size_t> next { 0 };
    std::atomic<bool> failed { false };
    std::mutex errorMutex;
    auto worker = [&] {
        // The atomic counter gives each index to one worker. After a failure no new job is
        // started, but those already running finish, so more than one error may be printed.
        for (size_t i = next++; i < m_jobs.size() && !failed; i = next++) {
            std::string why;
            if (!m_jobs[i].make(why)) {
                std::lock_guard<std::mutex> lock(errorMutex);
                std::fprintf(
                    stderr, "pictures: %s: %s\n", m_jobs[i].output.string().c_str(), why.c_str());
                failed = true;
            }
            if (m_ctx.progress)
                m_ctx.progress->Advance();
        }
    };
    std::vector<std::thread> threads;
    // At least one worker runs even when the context asks for 0 jobs; this thread only waits.
    for (unsigned t = 0; t < std::max(1u, m_ctx.jobs); ++t)
        threads.emplace_back(worker);
    // The workers use this function's locals by reference, so they must all end before it returns.
    for (auto& t : threads)
        t.join();
    if (m_ctx.progress)
        m_ctx.progress->End();
    return !failed;
}

// work/pictures/credits.txt: the picture sources' attributions, for "credits.txt";
// work/pictures/quality.tsv: size and quality of every FIF picture written by this run, with
// the PSNR of the best JPEG of the same picture no larger than it (0: none that small).
bool CPictureStage::WriteReport() const
{
    std::string credits
        = "Pictures\n"
          "Satellite pictures: NASA Blue Marble Next Generation imagery, as distributed with "
          "Marble.\n"
          "Relief pictures: elevation and bathymetry from NASA JPL SRTM30, as distributed with "
          "Marble; "
          "coastlines from Natural Earth (public domain) through the world-atlas package.\n"
          "Flags: svg-country-flags (public domain).\n"
          "Language maps: country outlines from Natural Earth (public domain) through the "
          "world-atlas package.\n";
    if (!m_photoCredits.empty()) {
        credits += "Photographs (from the Marble virtual globe's landmark tour):\n";
        for (const std::string& c : m_photoCredits)
            credits += "  " + c + "\n";
    }
    const std::filesystem::path folder = m_ctx.work / "pictures";
    // Pictures this run left as they were keep their lines from the last report.
    std::map<std::string, std::string> lines;
    CTsvFile previous;
    if (previous.Load(folder / "quality.tsv"))
        for (size_t row = 0; row < previous.Rows(); ++row)
            lines[previous.Field(row, "file")] = previous.Field(row, "file") + "\t"
                + previous.Field(row, "size") + "\t" + previous.Field(row, "bytes") + "\t"
                + previous.Field(row, "ratio") + "\t" + previous.Field(row, "psnr") + "\t"
                + previous.Field(row, "jpeg_psnr");
    // Applied after the old lines, so a picture written again replaces its earlier entry.
    for (const std::string& line : m_quality)
        lines[line.substr(0, line.find('\t'))] = line;
    std::string quality = "#file\tsize\tbytes\tratio\tpsnr\tjpeg_psnr\n";
    // The map is sorted by file name, so the report does not depend on the order in which the
    // threads finished.
    for (const auto& [file, line] : lines)
        quality += line + "\n";
    // The credits are written on each successful run; the quality report is left untouched when no
    // FIF picture was made.
    return palette::WriteFileAtomically(folder / "credits.txt",
               { reinterpret_cast<const uint8_t*>(credits.data()), credits.size() })
        && (m_quality.empty()
            || palette::WriteFileAtomically(folder / "quality.tsv",
                { reinterpret_cast<const uint8_t*>(quality.data()), quality.size() }));
}

} // namespace atlasbuild::pictures
