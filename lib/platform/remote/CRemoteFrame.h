#pragma once

// One frame of the remote message protocol, as it travels on the socket: a 12-byte header
// (magic, type, zero, body length, little-endian) and a body whose layout the type fixes. The
// reader checks every length against what arrived and against the limits, so a peer can make
// it wait for more bytes or reject the frame, nothing else.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::remote {

enum class FrameType : uint16_t {
    kFind = 1, // class and title looked for
    kSend = 2, // window, registered message name, wParam, lParam, argument bytes
    kRefused = 0x80,
    kFound = 0x81, // window (0: none)
    kAnswer = 0x82, // result, argument bytes copied back
};

class CRemoteFrame {
public:
    static constexpr uint32_t kMagic = 0x314D574B;
    static constexpr size_t kHeaderBytes = 12;
    static constexpr size_t kMaxBody = 1024;
    static constexpr size_t kMaxText = 255;
    static constexpr size_t kMaxArgument = 256;

    enum class Status { kIncomplete, kBad, kComplete };

    // Reads the frame at the start of `bytes`; on kComplete `used` is its length.
    static Status Read(std::span<const uint8_t> bytes, CRemoteFrame& frame, size_t& used);
    // The frame as it travels; empty when a field is over its limit.
    std::vector<uint8_t> Encode() const;

    FrameType type = FrameType::kRefused;
    std::optional<std::string> className, title;
    uint64_t window = 0;
    std::string message;
    uint64_t wParam = 0, lParam = 0;
    int64_t result = 0;
    std::vector<uint8_t> argument;

private:
    bool ReadBody(std::span<const uint8_t> body);
};

} // namespace platform::remote
