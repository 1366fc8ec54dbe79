/*
 * Builds the skin's pictures in memory from their text descriptions and writes them into the data
 * set as a separate step. Build reads the feature list and the land masses first, because the
 * painter needs both, then parses and paints one description after another. InputFiles lists the
 * files a build depends on. The first failure ends Build or Write with a text that names the
 * cause.
 */
#include "skin/CSkinBuilder.h"

#include "palette/BmpFile.h"
#include "skin/CIconLibrary.h"
#include "skin/CSkinPainter.h"
#include "skin/CWorldLand.h"

#include <algorithm>
#include <sstream>

namespace atlasbuild::skin {

namespace fs = std::filesystem;

namespace {

// Directory order is unspecified, so the paths are sorted to give the same sequence on each run. A
// folder that cannot be opened yields an empty list, which Build reports as an error for the
// descriptions.
std::vector<fs::path> FilesIn(const fs::path& folder, const std::string& extension)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == extension)
            files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

bool ReadText(const fs::path& path, std::string& text)
{
    std::vector<uint8_t> bytes;
    if (!palette::ReadWholeFile(path, bytes))
        return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

// Entries are appended as the lines are read, so a bad line ends the reading with the earlier ones
// already in the output.
bool ReadFeatures(const fs::path& path, std::vector<FeatureEntry>& out, std::string& error)
{
    std::string text;
    if (!ReadText(path, text)) {
        error = "cannot read the feature list " + path.string();
        return false;
    }
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const size_t tab = line.find('\t');
        // Only a tab at position 2 is accepted; a line without one gives npos and is refused too.
        // This also means that the line has at least three characters, so substr(3) is valid and
        // at worst empty. Further tabs stay in the text.
        if (tab != 2) {
            error = path.string() + ": a line must start with a two-letter code and a tab";
            return false;
        }
        out.push_back({ line.substr(0, 2), line.substr(3) });
    }
    return true;
}

} // namespace

CSkinBuilder::CSkinBuilder(SkinInputs inputs)
    : m_inputs(std::move(inputs))
{
}

// The descriptions are found by the same folder and extension as in Build, so the two have to
// change together.
std::vector<fs::path> CSkinBuilder::InputFiles() const
{
    std::vector<fs::path> files = FilesIn(m_inputs.resources / "pictures", ".skin");
    for (const fs::path& p : FilesIn(m_inputs.resources / "icons", ".svg"))
        files.push_back(p);
    files.push_back(m_inputs.resources / "title-sound.txt");
    files.push_back(m_inputs.land);
    files.push_back(m_inputs.features);
    return files;
}

// The resources and the feature list come from a source root fixed at compile time; only the land
// file depends on the argument.
SkinInputs CSkinBuilder::DefaultInputs(const fs::path& sources)
{
    const fs::path root = ATLAS_SKIN_SOURCE_ROOT;
    return { root / "res" / "skin", sources / "npm" / "world-atlas" / "land-50m.json",
        root / "tools" / "atlas-build" / "content" / "features.tsv" };
}

bool CSkinBuilder::Build(
    std::vector<BuiltPicture>& out, std::string& error, const ProgressFn& progress) const
{
    out.clear();
    std::vector<FeatureEntry> features;
    if (!ReadFeatures(m_inputs.features, features, error))
        return false;
    CWorldLand land;
    if (!land.Load(m_inputs.land, error)) {
        error = "land masses: " + error;
        return false;
    }
    // The painter is given the icons and the address of the land masses, so both are declared
    // before it and destroyed after it.
    CIconLibrary icons(m_inputs.resources / "icons");
    CSkinPainter painter(icons, &land, features);
    const std::vector<fs::path> files = FilesIn(m_inputs.resources / "pictures", ".skin");
    if (files.empty()) {
        error = "no picture descriptions in " + (m_inputs.resources / "pictures").string();
        return false;
    }
    // Progress starts with 0 of the total and is then called after each finished picture, so a
    // complete build ends with the two numbers equal.
    if (progress)
        progress(0, files.size());
    for (const fs::path& file : files) {
        std::string text;
        BuiltPicture picture;
        // The cell width must be settled before Paint receives the description. At 16 a feature,
        // 40 features make a cell of 640, and an empty list still gives 16 instead of 0.
        const bool parsed = ReadText(file, text) && ParseSkinDescription(text, picture.desc, error);
        // The symbol strip has one column per feature, however many the list holds.
        for (const SkinElement& e : picture.desc.elements)
            if (parsed && e.kind == SkinElement::Kind::Special && e.style == "features")
                picture.desc.cellWidth
                    = 16 * static_cast<int>(std::max<size_t>(features.size(), 1));
        // ReadText sets no error text of its own, hence the fallback wording for a file that
        // cannot be read.
        if (!parsed || !painter.Paint(picture.desc, picture.image, error)) {
            error = file.filename().string() + ": " + (error.empty() ? "cannot be read" : error);
            return false;
        }
        out.push_back(std::move(picture));
        if (progress)
            progress(out.size(), files.size());
    }
    return true;
}

// Stops at the first file that cannot be written; the pictures before it stay in the data set.
bool CSkinBuilder::Write(
    const std::vector<BuiltPicture>& pictures, const fs::path& dataSet, std::string& error)
{
    for (const BuiltPicture& p : pictures)
        if (!palette::WriteBmp(dataSet / p.desc.file, p.image)) {
            error = "cannot write " + (dataSet / p.desc.file).string();
            return false;
        }
    return true;
}

} // namespace atlasbuild::skin
