// Cursor files from resources and resource libraries, with any bytes.

#include <cstddef>
#include <cstdint>

#include "platform/window/CursorFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::window::CursorPicture pic;
    if (platform::window::ParseCursorFile(data, size, pic) &&
        pic.argb.size() != static_cast<size_t>(pic.width) * static_cast<size_t>(pic.height))
        __builtin_trap();
    return 0;
}
