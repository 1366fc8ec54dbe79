#pragma once

// Writes what the planner decided: the content database, the gazetteer files of the data set
// and the work lists of the later stages. Files are replaced only when their bytes change, so
// the stages after this one can tell from modification times what is new.

#include "content/Model.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace atlasbuild::content {

struct FeatureEntry {
    std::string code, name;
};

class CContentWriter {
public:
    CContentWriter(const ContentModel& model, std::vector<FeatureEntry> features)
        : m_model(model)
        , m_features(std::move(features))
    {
    }

    bool WriteDatabase(const std::filesystem::path& path, std::string& error,
        const std::function<void(size_t, size_t)>& progress) const;
    bool WriteGazetteerFiles(
        const std::filesystem::path& folder, const std::filesystem::path& hotSpots) const;
    bool WriteWorkLists(const std::filesystem::path& folder) const;

private:
    std::vector<std::string> AllRegions() const;

    const ContentModel& m_model;
    std::vector<FeatureEntry> m_features;
};

std::vector<FeatureEntry> ParseFeatures(std::string_view text);
// Writes bytes to path unless the file already holds exactly them; false on a write error.
bool WriteIfChanged(const std::filesystem::path& path, const std::string& bytes);
// The contents of "wordlist.map": every accented Latin letter folds to its ASCII letter.
std::string WordListMap();

} // namespace atlasbuild::content
