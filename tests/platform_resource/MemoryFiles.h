#pragma once

#include "CFileReader.h"

#include <map>
#include <string>

// Scripts and the files they name, held in memory so compiler tests need no disk.
class MemoryFiles final : public rc::CFileReader {
public:
    std::map<std::string, std::string> files;

    bool Read(const std::string& path, std::string& contents) override
    {
        const auto it = files.find(path);
        if (it == files.end())
            return false;
        contents = it->second;
        return true;
    }
};
