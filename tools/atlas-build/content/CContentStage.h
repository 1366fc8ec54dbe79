#pragma once

// The content stage: reads the sources, decides places and records, and writes the content
// database, the gazetteer files and the work lists. It skips all of that when none of its
// inputs changed since the last run that finished.

#include <filesystem>
#include <string>
#include <vector>

namespace atlasbuild {
class CProgress;
}

namespace atlasbuild::content {

struct StageFolders {
    std::filesystem::path sources, out, work;
    bool force = false;
};

class CContentStage {
public:
    CContentStage(StageFolders folders, atlasbuild::CProgress* progress)
        : m_folders(std::move(folders))
        , m_progress(progress)
    {
    }

    bool Run();

    static constexpr const char* kDatabase = "gazette/content.db";

private:
    std::string InputStamp(const std::vector<std::filesystem::path>& inputs) const;
    void Note(const char* task, size_t total);

    StageFolders m_folders;
    atlasbuild::CProgress* m_progress;
};

} // namespace atlasbuild::content
