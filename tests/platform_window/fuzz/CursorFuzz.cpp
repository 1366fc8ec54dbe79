// Cursor and icon files from resources and resource libraries, with any bytes.

#include "platform/window/CursorFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (bool cursor : { true, false }) {
        platform::window::CursorPicture pic;
        bool ok = cursor ? platform::window::ParseCursorFile(data, size, pic)
                         : platform::window::ParseIconFile(data, size, pic);
        if (ok
            && pic.argb.size() != static_cast<size_t>(pic.width) * static_cast<size_t>(pic.height))
            __builtin_trap();
    }
    return 0;
}
