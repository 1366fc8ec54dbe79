#pragma once

// "atlas-build db": looks into a content database through the same engine the program reads it
// with. Output is plain text, one row a line, fields separated by tabs, items of a field by
// " | "; texts are shown in UTF-8.

#include "dbms/Dbms.h"

#include <string>
#include <vector>

namespace atlasbuild::content {

class CDbInspector {
public:
    ~CDbInspector();
    int Run(const std::vector<std::string>& args);

private:
    bool Open(const std::string& file);
    bool UseView(const std::string& name);
    std::string Field(DBHANDLE selection, int32_t row, uint32_t field);
    int Views();
    int Rows(const std::vector<std::string>& args);
    int Find(const std::string& query);
    int Search(const std::string& query);

    DBHANDLE m_browse = 0;
    DBHANDLE m_document = 0;
    DBHANDLE m_db = 0;
    DBHANDLE m_table = 0;
};

} // namespace atlasbuild::content
