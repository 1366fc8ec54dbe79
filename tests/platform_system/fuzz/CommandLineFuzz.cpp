// Splitting command lines from the settings file, with any bytes.

#include "platform/system/CommandLine.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto args = platform::system::SplitCommandLine(
        std::string_view(reinterpret_cast<const char*>(data), size));
    size_t total = 0;
    for (const auto& a : args)
        total += a.size();
    if (total > size)
        __builtin_trap(); // arguments are made of the line's own characters
    return 0;
}
