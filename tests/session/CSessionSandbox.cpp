#include "CSessionSandbox.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace sessiontest {

namespace fs = std::filesystem;

namespace {

void WriteText(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace

CSessionSandbox::CSessionSandbox(const std::string& name, const fs::path& dataSet)
    : m_path(
        fs::temp_directory_path() / ("atlas-session-" + name + "-" + std::to_string(::getpid())))
    , m_previous(fs::current_path())
{
    fs::remove_all(m_path);
    fs::create_directories(m_path);
    fs::copy(dataSet, m_path / "data", fs::copy_options::recursive);
    fs::current_path(m_path / "data");
    ::setenv("XDG_CONFIG_HOME", (m_path / "config").c_str(), 1);
    ::setenv("ATLAS_HELP_OPENER", (m_path / "no-help-opener").c_str(), 1);
    WriteText(m_path / "config" / "kestrel-atlas" / "win.ini",
        "[windows]\ndevice=Atlas,PDF," + PrintedPdf().string() + "\n");
    WriteUserIni("");
}

CSessionSandbox::~CSessionSandbox()
{
    fs::current_path(m_previous);
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

fs::path CSessionSandbox::UserIni() const
{
    return m_path / "config" / "kestrel-atlas" / "orb.ini";
}

fs::path CSessionSandbox::PrintedPdf() const
{
    return m_path / "printed.pdf";
}

void CSessionSandbox::WriteUserIni(const std::string& settings) const
{
    // The tour is looked for in a folder that is not there, so it is never started.
    WriteText(UserIni(),
        "[PathNames]\nHelpEnginePath=" + (m_path / "no-tour").string() + "/\nHelpEngineName=tour\n"
            + settings);
}

std::string CSessionSandbox::ChangedDataFile(const fs::path& dataSet) const
{
    const fs::path copy = m_path / "data";
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dataSet)) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        const fs::path relative = fs::relative(entry.path(), dataSet);
        if (ReadAll(copy / relative) != ReadAll(entry.path()))
            return relative.string();
    }
    for (const auto& entry : fs::recursive_directory_iterator(copy))
        if (entry.is_regular_file() && !fs::exists(dataSet / fs::relative(entry.path(), copy)))
            return fs::relative(entry.path(), copy).string();
    return files == 0 ? std::string("(no data set)") : std::string();
}

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

} // namespace sessiontest
