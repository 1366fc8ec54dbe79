#pragma once

// The picture stage: every picture file the content database names. FIF pictures for the
// picture and nature records (satellite and relief crops of their boxes, and landmark
// photographs), flags as BMP for the country profiles, language maps as DIB for the
// pronunciations, and the nature floater's default picture; with a credits fragment for
// "credits.txt" and a quality report.

#include "CRegistry.h"
#include "pictures/CEarthImagery.h"
#include "pictures/CLanguageMap.h"
#include "pictures/CTsvFile.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace atlasbuild::pictures {

class CPictureStage {
public:
    explicit CPictureStage(BuildContext& ctx)
        : m_ctx(ctx)
    {
    }
    bool Run();

private:
    struct Job {
        std::filesystem::path output;
        std::function<bool(std::string& error)> make;
    };

    // One row of a work list, its file name already known to stay inside the picture folder.
    struct Row {
        const CTsvFile& list;
        size_t index;
        const std::string& file;
        const std::filesystem::path& listPath;
    };

    // Hands every row of a work list to planRow; a list that is not required may be absent.
    bool PlanList(const std::filesystem::path& list, bool required,
        bool (CPictureStage::*planRow)(const Row&));
    // A job for an output unless it is newer than the list that asks for it.
    void AddJob(const std::filesystem::path& output, const std::filesystem::path& list,
        std::function<bool(std::string& error)> make);
    bool PlanPicture(const Row& row);
    bool PlanFlag(const Row& row);
    bool PlanLanguage(const Row& row);
    void PlanDefaultPicture();
    bool Current(const std::filesystem::path& output, const std::filesystem::path& list) const;
    bool RunJobs();
    bool WriteFif(
        const std::filesystem::path& output, const fif::FifPicture& picture, std::string& error);
    bool WriteReport() const;

    BuildContext& m_ctx;
    std::filesystem::path m_folder; // the data set's picture folder
    CEarthImagery m_earth;
    CLanguageMap m_languages;
    bool m_earthLoaded = false;
    bool m_languagesLoaded = false;
    std::vector<Job> m_jobs;
    std::vector<std::string> m_photoCredits;

    std::mutex m_reportMutex;
    std::vector<std::string> m_quality; // one line per FIF written
};

} // namespace atlasbuild::pictures
