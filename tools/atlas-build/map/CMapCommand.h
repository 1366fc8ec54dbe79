#pragma once

// `atlas-build map FILE info|render ...`: shows what a map data file holds and draws a view of
// it into an 8-bit BMP with the program palette, through the same renderer the program uses.

#include <string>
#include <vector>

namespace atlasbuild::map {

class CMapCommand {
public:
    static const char* Usage();
    static int Run(const std::vector<std::string>& args);

private:
    static int Info(const std::string& path);
    static int Render(const std::string& path, const std::vector<std::string>& options);
};

} // namespace atlasbuild::map
