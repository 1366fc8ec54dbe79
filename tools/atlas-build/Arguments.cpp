/*
 * Turns command-line text into numbers, sizes and positions, and reports refused values on stderr.
 * The pair parsers split the text at its single separator and pass each half to a number parser
 * with its own range. Results are stored only after the whole text has passed, so a refused
 * argument leaves the caller's variables as they were.
 */
#include "Arguments.h"

#include <cmath>
#include <cstdio>

namespace atlasbuild {

namespace {

// Splits "AxB" at its only separator; false when there is none or more than one.
bool SplitPair(std::string_view text, char separator, std::string_view& a, std::string_view& b)
{
    const size_t at = text.find(separator);
    // The second search catches a further separator, as in "640x480x2".
    if (at == std::string_view::npos || text.find(separator, at + 1) != std::string_view::npos)
        return false;
    a = text.substr(0, at);
    b = text.substr(at + 1);
    return true;
}

} // namespace

bool ParseNumber(std::string_view text, double low, double high, double& value)
{
    if (text.empty())
        return false;
    double parsed = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, parsed);
    // from_chars also reads "inf" and "nan", and a NaN would slip through both range comparisons,
    // so finiteness needs its own test.
    if (error != std::errc() || stop != end || !std::isfinite(parsed) || parsed < low
        || parsed > high)
        return false;
    value = parsed;
    return true;
}

bool ParseSize(std::string_view text, int maxSide, int& width, int& height)
{
    std::string_view w, h;
    int parsedW = 0, parsedH = 0;
    if (!SplitPair(text, 'x', w, h) || !ParseInteger(w, 1, maxSide, parsedW)
        || !ParseInteger(h, 1, maxSide, parsedH))
        return false;
    width = parsedW;
    height = parsedH;
    return true;
}

bool ParsePosition(std::string_view text, double& lon, double& lat)
{
    std::string_view a, b;
    double parsedLon = 0, parsedLat = 0;
    if (!SplitPair(text, ',', a, b) || !ParseNumber(a, -180, 180, parsedLon)
        || !ParseNumber(b, -90, 90, parsedLat))
        return false;
    lon = parsedLon;
    lat = parsedLat;
    return true;
}

bool RefuseValue(const char* command, const std::string& option, const std::string& value,
    const std::string& wanted)
{
    std::fprintf(stderr, "%s: %s \"%s\" refused: %s\n", command, option.c_str(), value.c_str(),
        wanted.c_str());
    return false;
}

} // namespace atlasbuild
