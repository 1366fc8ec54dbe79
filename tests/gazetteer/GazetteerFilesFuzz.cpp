// The gazetteer's three file readers over any bytes: the code list reader line by line, the
// character map from raw entries, and the scope edges.
#include "gazetteer/CCharMap.h"
#include "gazetteer/CCodeList.h"
#include "gazetteer/Normalize.h"
#include "gazetteer/ScopeHotSpots.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (std::FILE* file = fmemopen(bytes.data(), bytes.size() + 1, "r")) {
        CCodeList list;
        list.ReadLines(file);
        std::fclose(file);
        for (int i = -1; i <= list.GetCount(); ++i)
            if (list.GetCode(i).GetLength() > CCodeList::kLineBuffer
                || list.GetName(i).GetLength() > CCodeList::kLineBuffer)
                std::abort();
        list.Lookup(bytes.substr(0, 2).c_str());
    }
    CCharMap map;
    map.LoadBytes(data, size);
    if (gazetteer::Normalize(map, CString(bytes.c_str())).GetLength() > static_cast<int>(size))
        std::abort();
    ScopeHotSpots spots;
    gazetteer::ParseScopeHotSpots(bytes.c_str(), spots);
    return 0;
}
