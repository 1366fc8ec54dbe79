#pragma once

#include "CScriptReader.h"
#include "Resource.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace rc {

// Reads a whole script into resources: the statements for string tables, bitmaps, cursors,
// icons, menus, accelerator tables and dialogs. Throws ScriptError at the first fault.
class CScriptParser {
public:
    explicit CScriptParser(CPreprocessor& source)
        : m_source(source)
        , m_reader(source)
    {
    }

    std::vector<Resource> Parse();

private:
    void Statement();
    void StringTable();
    std::vector<uint8_t> FileResource(uint16_t type);
    void Add(const Token& at, Resource r);
    void AddStringBlocks();

    CPreprocessor& m_source;
    CScriptReader m_reader;
    std::vector<Resource> m_resources;
    std::map<uint16_t, std::string> m_strings;
    std::set<std::pair<std::string, std::string>> m_keys;
};

} // namespace rc
