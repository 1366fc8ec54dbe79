// The layer settings reader on arbitrary bytes: every read stays inside the text and every
// write inside the class list.

#include "dialogs/CLayerSettingsFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CWordArray visible;
    visible.SetSize(40);
    CLayerSettingsFile::Read(std::string_view(reinterpret_cast<const char*>(data), size), visible);
    for (int i = 0; i < visible.GetSize(); ++i)
        if (visible[i] > 1)
            __builtin_trap();
    return 0;
}
