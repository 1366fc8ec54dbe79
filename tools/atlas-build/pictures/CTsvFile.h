#pragma once

// A tab-separated list as the content stage writes them: a header line starting with '#'
// that names the columns, then one record a line.

#include <filesystem>
#include <string>
#include <vector>

namespace atlasbuild::pictures {

class CTsvFile {
public:
    bool Load(const std::filesystem::path& path);
    bool Parse(const std::string& text);

    size_t Rows() const { return m_rows.size(); }
    // The field of a named column; empty for a missing column or field.
    const std::string& Field(size_t row, const std::string& column) const;
    bool HasColumn(const std::string& column) const;

private:
    std::vector<std::string> m_columns;
    std::vector<std::vector<std::string>> m_rows;
};

} // namespace atlasbuild::pictures
