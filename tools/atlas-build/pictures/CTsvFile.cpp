/*
 * Reads a tab-separated list into memory as a vector of column names and a vector of fields for
 * each record, then answers lookups by row number and column name. Load only fetches the bytes and
 * leaves the rest to Parse, which replaces whatever an earlier call stored. A field is returned by
 * reference into the stored rows, so it must not be kept across another Parse.
 */
#include "pictures/CTsvFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace atlasbuild::pictures {

namespace {

// Empty fields are kept so that positions match the header: "a", tab, tab, "b" gives three fields,
// the middle one empty, and a line without a tab gives one.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        fields.push_back(
            line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

} // namespace

bool CTsvFile::Load(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

bool CTsvFile::Parse(const std::string& text)
{
    m_columns.clear();
    m_rows.clear();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        // The first non-empty line has to be the header. After it, a line starting with '#' is
        // stored as an ordinary record.
        if (m_columns.empty()) {
            if (line[0] != '#')
                return false;
            m_columns = SplitTabs(line.substr(1));
            continue;
        }
        m_rows.push_back(SplitTabs(line));
    }
    return !m_columns.empty();
}

bool CTsvFile::HasColumn(const std::string& column) const
{
    return std::find(m_columns.begin(), m_columns.end(), column) != m_columns.end();
}

const std::string& CTsvFile::Field(size_t row, const std::string& column) const
{
    static const std::string kEmpty;
    const auto it = std::find(m_columns.begin(), m_columns.end(), column);
    if (it == m_columns.end() || row >= m_rows.size())
        return kEmpty;
    const size_t index = static_cast<size_t>(it - m_columns.begin());
    return index < m_rows[row].size() ? m_rows[row][index] : kEmpty;
}

} // namespace atlasbuild::pictures
