#pragma once

// Builds every interface picture from its description: reads res/skin/pictures/*.skin, draws
// them with the icons of res/skin/icons/, the land masses and the feature list, and writes the
// 8-bit BMP files into the data set.

#include "palette/IndexedImage.h"
#include "skin/SkinDescription.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace atlasbuild::skin {

struct SkinInputs {
    std::filesystem::path resources; // res/skin
    std::filesystem::path land; // TopoJSON with the object "land"
    std::filesystem::path features; // features.tsv: code, tab, name
};

struct BuiltPicture {
    SkinDescription desc;
    palette::IndexedImage image;
};

class CSkinBuilder {
public:
    explicit CSkinBuilder(SkinInputs inputs);

    // Told (done, total) before the first picture and after each one.
    using ProgressFn = std::function<void(size_t done, size_t total)>;

    // The inputs in this source tree, with the land masses among the fetched sources.
    static SkinInputs DefaultInputs(const std::filesystem::path& sources);

    // Draws every picture, in file-name order; false with the first error.
    bool Build(
        std::vector<BuiltPicture>& out, std::string& error, const ProgressFn& progress = {}) const;

    // Writes the pictures under dataSet (their names are relative to it).
    static bool Write(const std::vector<BuiltPicture>& pictures,
        const std::filesystem::path& dataSet, std::string& error);

    // Every file the build reads, for deciding whether the outputs are current.
    std::vector<std::filesystem::path> InputFiles() const;

    const SkinInputs& Inputs() const { return m_inputs; }

private:
    SkinInputs m_inputs;
};

} // namespace atlasbuild::skin
