// The colour settings reader on arbitrary bytes: every read stays inside the text, every write
// inside the class list, and every colour it yields is palette-relative within 24 bits.

#include "dialogs/CColourSettingsFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CDWordArray colours;
    colours.SetSize(40);
    COLORREF sea = 0x02000000;
    CColourSettingsFile::Read(
        std::string_view(reinterpret_cast<const char*>(data), size), colours, sea);
    for (int i = 0; i < colours.GetSize(); ++i)
        if (colours[i] >> 24 != 0 && colours[i] >> 24 != 0x02)
            __builtin_trap();
    if (sea >> 24 != 0x02)
        __builtin_trap();
    return 0;
}
