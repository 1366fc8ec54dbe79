/*
 * Builds the content part of the data set: it loads the sources, decides places and records, then
 * writes the database, the gazetteer files and the work lists. Run first compares a stamp of its
 * inputs with the one kept from the last successful run and stops early when nothing has changed.
 * The model is filled by the catalogue, then by the media planner, and only then handed to the
 * writer.
 */
#include "content/CContentStage.h"

#include "CProgress.h"
#include "content/CContentWriter.h"
#include "content/CMediaPlanner.h"
#include "content/CPlaceCatalog.h"
#include "content/SourceTree.h"

#include <cstdio>
#include <vector>

namespace atlasbuild::content {
namespace {

// Bump when the stage writes anything differently, so old outputs are rebuilt.
constexpr const char* kStageVersion = "content 1";

// Six integers from the skin's edge list (comments and separators of any kind allowed).
std::string HotSpotLine(const std::filesystem::path& path)
{
    std::string text;
    if (!ReadFile(path.string(), text))
        return {};
    std::vector<long> values;
    for (size_t i = 0; i < text.size() && values.size() < 6;) {
        // A comment is skipped up to its line break; without one, find returns npos and the loop
        // ends.
        if (text[i] == '#') {
            i = text.find('\n', i);
            continue;
        }
        // A minus counts as a sign whenever a digit follows it directly, so "12-34" is read as 12
        // and -34. The digit also guarantees that strtol moves forward.
        if ((text[i] >= '0' && text[i] <= '9')
            || (text[i] == '-' && i + 1 < text.size() && text[i + 1] >= '0'
                && text[i + 1] <= '9')) {
            char* end = nullptr;
            values.push_back(std::strtol(text.c_str() + i, &end, 10));
            i = static_cast<size_t>(end - text.c_str());
        } else {
            ++i;
        }
    }
    // With fewer than six numbers the result is empty, which Run passes on to be written without
    // treating it as a failure.
    if (values.size() < 6)
        return {};
    std::string line;
    for (size_t i = 0; i < 6; ++i)
        line += std::to_string(values[i]) + (i < 5 ? "\t" : "\n");
    return line;
}

} // namespace

void CContentStage::Note(const char* task, size_t total)
{
    // End does nothing before the first task, so each call can close the previous task without
    // knowing whether there was one.
    if (m_progress != nullptr) {
        m_progress->End();
        m_progress->Begin("content", task, total);
    }
}

// One line for each input with its size and modification time. File contents are not read, so
// merely touching an input causes a rebuild. A file that cannot be queried is written as "-", so
// its appearing or vanishing changes the stamp too.
std::string CContentStage::InputStamp(const std::vector<std::filesystem::path>& inputs) const
{
    std::string stamp = std::string(kStageVersion) + "\n";
    for (const std::filesystem::path& input : inputs) {
        std::error_code error;
        auto size = std::filesystem::file_size(input, error);
        auto time = std::filesystem::last_write_time(input, error);
        stamp += input.string() + "\t"
            + (error
                    ? "-"
                    : std::to_string(size) + "\t" + std::to_string(time.time_since_epoch().count()))
            + "\n";
    }
    return stamp;
}

bool CContentStage::Run()
{
    Note("reading the sources", 1);
    CSourceSet sources;
    if (!sources.Load(m_folders.sources)) {
        std::fprintf(stderr, "content: no country list under %s\n", m_folders.sources.c_str());
        return false;
    }
    std::filesystem::path clipsFile = m_folders.work / "media/clips.tsv";
    std::vector<std::filesystem::path> inputs = sources.Inputs();
    inputs.insert(inputs.end(), { clipsFile, FeatureListFile(), ScopeHotSpotsFile() });
    // The builder itself: a new build of it may write the same inputs differently.
    std::error_code noSelf;
    inputs.push_back(std::filesystem::read_symlink("/proc/self/exe", noSelf));
    std::string stamp = InputStamp(inputs);
    std::filesystem::path stampFile = m_folders.work / "content/stamp";
    std::string previous;
    // The database must also exist, or deleting it would leave the stage claiming to be up to
    // date.
    if (!m_folders.force && ReadFile(stampFile.string(), previous) && previous == stamp
        && std::filesystem::exists(m_folders.out / kDatabase)) {
        std::fprintf(stderr, "content: up to date\n");
        return true;
    }
    std::string bytes;
    // The result is ignored because the clip list is optional, unlike the feature list below.
    ReadFile(clipsFile.string(), bytes);
    ClipTimes clips = ParseClipTimes(bytes);
    if (!ReadFile(FeatureListFile().string(), bytes)) {
        std::fprintf(stderr, "content: cannot read %s\n", FeatureListFile().c_str());
        return false;
    }
    std::vector<FeatureEntry> features = ParseFeatures(bytes);

    Note("deciding places and records", 1);
    ContentModel model;
    CPlaceCatalog(sources).Build(model);
    CMediaPlanner(sources, clips).Plan(model);

    Note("writing the database", model.records.size());
    CContentWriter writer(model, features);
    std::string error;
    // Progress moves in steps of 1000: record 2000 adds 1000 and record 2001 adds nothing. The
    // remainder is made up when End sets the count to the total.
    bool written = writer.WriteDatabase(m_folders.out / kDatabase, error, [&](size_t done, size_t) {
        if (m_progress != nullptr)
            m_progress->Advance(done % 1000 == 0 ? 1000 : 0);
    });
    if (!written) {
        std::fprintf(stderr, "content: %s\n", error.c_str());
        return false;
    }
    Note("writing the gazetteer files and work lists", 1);
    std::filesystem::path edges = m_folders.work / "content/hotGaz.edges";
    std::string line = HotSpotLine(ScopeHotSpotsFile());
    // The stamp comes last in this chain, so a failure before it leaves the old stamp in place and
    // the next run tries again. The edges file comes first because WriteGazetteerFiles is given
    // its path.
    if (!WriteIfChanged(edges, line)
        || !writer.WriteGazetteerFiles(m_folders.out / "gazette", edges)
        || !writer.WriteWorkLists(m_folders.work / "content")
        || !WriteIfChanged(stampFile, stamp)) {
        std::fprintf(stderr, "content: cannot write the gazetteer files or work lists\n");
        return false;
    }
    if (m_progress != nullptr)
        m_progress->End();
    std::fprintf(
        stderr, "content: %zu places, %zu records\n", model.places.size(), model.records.size());
    return true;
}

} // namespace atlasbuild::content
