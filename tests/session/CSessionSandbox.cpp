/*
 * Fills a scratch folder for one session and can later compare the data copy in it with the
 * source. The constructor also moves the process into the copy and writes both settings files, so
 * it has to run before the program reads either.
 */
#include "CSessionSandbox.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sessiontest {

namespace fs = std::filesystem;

CSessionSandbox::CSessionSandbox(const std::string& name, const fs::path& dataSet)
    : m_folder("session-" + name)
{
    fs::copy(dataSet, Path() / "data", fs::copy_options::recursive);
    // The working folder belongs to the whole process, so relative paths opened anywhere in the
    // program now resolve inside the copy.
    fs::current_path(Path() / "data");
    ::setenv("ATLAS_HELP_OPENER", (Path() / "no-help-opener").c_str(), 1);
    m_folder.Write("config/kestrel-atlas/win.ini",
        "[windows]\ndevice=Atlas,PDF," + PrintedPdf().string() + "\n");
    WriteUserIni("");
}

fs::path CSessionSandbox::UserIni() const
{
    return m_folder.UserIni();
}

fs::path CSessionSandbox::PrintedPdf() const
{
    return Path() / "printed.pdf";
}

void CSessionSandbox::WriteUserIni(const std::string& settings) const
{
    // The tour is looked for in a folder that is not there, so it is never started.
    m_folder.Write("config/kestrel-atlas/orb.ini",
        "[PathNames]\nHelpEnginePath=" + (Path() / "no-tour").string() + "/\nHelpEngineName=tour\n"
            + settings);
}

std::string CSessionSandbox::ChangedDataFile(const fs::path& dataSet) const
{
    const fs::path copy = Path() / "data";
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dataSet)) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        const fs::path relative = fs::relative(entry.path(), dataSet);
        if (ReadAll(copy / relative) != ReadAll(entry.path()))
            return relative.string();
    }
    // The second walk goes over the copy, because a file the session added has no counterpart in
    // the first walk.
    for (const auto& entry : fs::recursive_directory_iterator(copy))
        if (entry.is_regular_file() && !fs::exists(dataSet / fs::relative(entry.path(), copy)))
            return fs::relative(entry.path(), copy).string();
    // A data set without regular files compares nothing, so it is reported rather than passed as
    // unchanged.
    return files == 0 ? std::string("(no data set)") : std::string();
}

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    // With nothing to read this sets the failbit of the string stream, but str() still returns an
    // empty string.
    all << in.rdbuf();
    return all.str();
}

} // namespace sessiontest
