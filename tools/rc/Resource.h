#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

// A resource type or name: a number, or an upper-case string when `text` is not empty.
struct ResourceId {
    uint16_t id = 0;
    std::string text;

    bool IsText() const { return !text.empty(); }
    std::string Describe() const { return IsText() ? "\"" + text + "\"" : std::to_string(id); }
};

struct Resource {
    ResourceId type;
    ResourceId name;
    std::vector<uint8_t> data;
};

// Resource type numbers as the platform's lookups know them.
namespace types {
constexpr uint16_t kCursor = 1;
constexpr uint16_t kBitmap = 2;
constexpr uint16_t kIcon = 3;
constexpr uint16_t kMenu = 4;
constexpr uint16_t kDialog = 5;
constexpr uint16_t kString = 6;
constexpr uint16_t kAccelerator = 9;
} // namespace types

} // namespace rc
