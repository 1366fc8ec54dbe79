// LoadString over string-table blocks: block n + 1 holds the sixteen ids 16n to 16n + 15, each a
// 16-bit length and that many Windows-1252 bytes.

#include "platform/resource/WinResource.h"

#include <algorithm>
#include <cstring>

namespace {

uint16_t ReadLength(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

} // namespace

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = '\0';
    if (id > 0xFFFF)
        return 0;
    HRSRC found = FindResource(instance, MAKEINTRESOURCE(id / 16 + 1), RT_STRING);
    const auto* data
        = static_cast<const unsigned char*>(LockResource(LoadResource(instance, found)));
    const size_t total = SizeofResource(instance, found);
    if (!data)
        return 0;
    size_t pos = 0;
    for (UINT i = 0; i < id % 16; ++i) {
        if (total - pos < 2)
            return 0;
        pos += 2 + ReadLength(data + pos);
        if (pos > total)
            return 0;
    }
    if (total - pos < 2)
        return 0;
    const size_t length = ReadLength(data + pos);
    if (length > total - pos - 2)
        return 0;
    const size_t copied = std::min(length, static_cast<size_t>(size - 1));
    std::memcpy(buffer, data + pos + 2, copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}

namespace platform::resource {

int LoadResourceString(UINT id, LPSTR buffer, int size)
{
    // By string, not by block: a library's block may hold some of the block's ids only.
    if (HMODULE library = GetResourceHandle()) {
        const int n = LoadString(library, id, buffer, size);
        if (n > 0)
            return n;
    }
    return LoadString(nullptr, id, buffer, size);
}

} // namespace platform::resource
