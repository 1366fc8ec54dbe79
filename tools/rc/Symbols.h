#pragma once

#include <cstdint>
#include <span>

namespace rc {

struct Symbol {
    const char* name;
    uint32_t value;
};

// The platform's constants a script may use without including a header: window, dialog and
// control styles, dialog result ids and virtual-key codes. The values are the platform's own
// (tests compare them with the platform headers).
std::span<const Symbol> BuiltinSymbols();

} // namespace rc
