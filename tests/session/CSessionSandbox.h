#pragma once

// A whole program's session kept inside one scratch folder: a copy of the test data set is its
// working folder, the user's settings folder lies beside it, the default printer is a PDF file
// there, and the guided tour and the help opener point at programs that do not exist, so a
// session never starts another process or writes anywhere else.

#include "../app/ShellTestSupport.h"

#include <filesystem>
#include <string>

namespace sessiontest {

class CSessionSandbox {
public:
    // `name` makes the folder unique among the tests; `dataSet` is the data set to copy.
    CSessionSandbox(const std::string& name, const std::filesystem::path& dataSet);
    CSessionSandbox(const CSessionSandbox&) = delete;
    CSessionSandbox& operator=(const CSessionSandbox&) = delete;

    const std::filesystem::path& Path() const { return m_folder.Path(); }
    // The user's settings file and the file the default printer writes.
    std::filesystem::path UserIni() const;
    std::filesystem::path PrintedPdf() const;
    // Empty when the data set's copy still matches `dataSet` file for file; otherwise the first
    // file that was added, removed or changed.
    std::string ChangedDataFile(const std::filesystem::path& dataSet) const;
    // Writes the user's settings file afresh: the sandboxing lines and `settings` after them.
    void WriteUserIni(const std::string& settings) const;

private:
    shelltest::CScratchFolder m_folder;
};

// The whole of a file; empty when it cannot be read.
std::string ReadAll(const std::filesystem::path& file);

} // namespace sessiontest
