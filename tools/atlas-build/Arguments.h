#pragma once

// Numbers and sizes typed on atlas-build's command lines. Each value is read whole and strictly:
// trailing text, a value outside its range, a size that would wrap and an infinite or undefined
// number are refused, so that a mistyped argument stops the command instead of running it with
// some other value.

#include <charconv>
#include <string>
#include <string_view>

namespace atlasbuild {

// A decimal integer from low to high ("-" only where low is negative, no "+", no spaces).
template <typename T>
[[nodiscard]] bool ParseInteger(std::string_view text, T low, T high, T& value)
{
    if (text.empty())
        return false;
    T parsed {};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc() || stop != end || parsed < low || parsed > high)
        return false;
    value = parsed;
    return true;
}

// A finite decimal number from low to high.
[[nodiscard]] bool ParseNumber(std::string_view text, double low, double high, double& value);

// "WxH": two integers from 1 to maxSide.
[[nodiscard]] bool ParseSize(std::string_view text, int maxSide, int& width, int& height);

// "LON,LAT" in degrees: longitude from -180 to 180, latitude from -90 to 90.
[[nodiscard]] bool ParsePosition(std::string_view text, double& lon, double& lat);

// Says on stderr which value of which option was refused and what it must be; returns false so
// that a parser can refuse in one statement.
bool RefuseValue(const char* command, const std::string& option, const std::string& value,
    const std::string& wanted);

} // namespace atlasbuild
