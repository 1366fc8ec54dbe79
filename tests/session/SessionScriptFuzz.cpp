// The session parser over any bytes: it reads them or says which line it could not read.

#include "CSessionScript.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<sessiontest::SessionEvent> events;
    std::string error;
    const bool read = sessiontest::ParseSession(
        std::string(reinterpret_cast<const char*>(data), size), events, error);
    if (read == !error.empty())
        __builtin_trap();
    return 0;
}
