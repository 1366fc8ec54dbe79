#pragma once

#include "CFileReader.h"
#include "Resource.h"

#include <string>
#include <vector>

namespace rc {

struct CompileResult {
    bool ok = false;
    std::string error; // "file:line: message" when not ok
    std::vector<Resource> resources; // in script order, string blocks last
    std::vector<std::string> files; // every file read: the script, headers, resource files
};

// Compiles the script at `path`. Quoted file names are looked up beside the file that names
// them, beside the script, then in `searchDirs`. Never throws.
CompileResult CompileScript(
    CFileReader& reader, const std::string& path, const std::vector<std::string>& searchDirs);

} // namespace rc
