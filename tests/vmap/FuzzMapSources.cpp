// The map stage's readers of open data: Natural Earth's pn2 files and the place list. The first
// byte chooses the reader.
#include "map/CPlaceList.h"
#include "map/CPn2File.h"

#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] & 1) {
        atlasbuild::map::CPn2File file;
        file.Parse({ data + 1, size - 1 });
        return 0;
    }
    std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    atlasbuild::map::CPlaceList list;
    list.Parse(in, "fuzz");
    return 0;
}
