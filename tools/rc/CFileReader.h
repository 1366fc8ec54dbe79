#pragma once

#include <string>

namespace rc {

// Where the compiler gets the files a script names (the script, its headers, bitmaps, cursors
// and icons), so that tests and the fuzz target can compile scripts held in memory.
class CFileReader {
public:
    virtual ~CFileReader() = default;
    // False when `path` cannot be read as a regular file.
    virtual bool Read(const std::string& path, std::string& contents) = 0;
};

class CDiskFileReader final : public CFileReader {
public:
    bool Read(const std::string& path, std::string& contents) override;
};

} // namespace rc
