/*
 * Turns tab-separated text into the list of tour stops. Load reads at most kMostBytes of the file
 * and hands them to Parse, which cuts the text into lines and keeps those that ParseLine accepts,
 * in file order. Both clear the list first, so a Load that cannot open its file leaves no stops
 * from an earlier one.
 */
#include "tour/CTourStops.h"

#include "platform/WinBase.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace tour {

namespace {

constexpr double kLargestExtent = 40075; // the equator

// Cuts the first field off line and moves line past the tab. Without a tab the rest is the field
// and line becomes empty, so further calls give empty fields, which Number refuses.
std::string_view NextField(std::string_view& line)
{
    const size_t tab = line.find('\t');
    const std::string_view field = line.substr(0, tab);
    line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    return field;
}

template <typename T> std::optional<T> Number(std::string_view field)
{
    T value {};
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The whole field must be the number: "12.5x" stops short of the end, and an empty field or a
    // leading space is an error.
    if (error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

std::optional<TourStop> ParseLine(std::string_view line)
{
    const auto lon = Number<double>(NextField(line));
    const auto lat = Number<double>(NextField(line));
    const auto extent = Number<double>(NextField(line));
    const auto media = Number<uint32_t>(NextField(line));
    // Text after a further tab is ignored.
    const std::string_view caption = line.substr(0, line.find('\t'));
    if (!lon || !lat || !extent || !media || caption.empty()
        || caption.size() > CTourStops::kLongestCaption)
        return std::nullopt;
    // Comparisons written so that a NaN fails them.
    if (!(*lon >= -180 && *lon <= 180 && *lat >= -90 && *lat <= 90 && *extent > 0
            && *extent <= kLargestExtent))
        return std::nullopt;
    return TourStop { { *lon, *lat, *extent }, *media, std::string(caption) };
}

} // namespace

bool CTourStops::Load(const char* path)
{
    m_stops.clear();
    std::FILE* file = std::fopen(platform::ResolvePath(path).c_str(), "rb");
    if (!file)
        return false;
    std::string text(kMostBytes, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    Parse(text);
    return !m_stops.empty();
}

void CTourStops::Parse(std::string_view text)
{
    m_stops.clear();
    while (!text.empty() && m_stops.size() < kMostStops) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        if (std::optional<TourStop> stop = ParseLine(line))
            m_stops.push_back(std::move(*stop));
    }
}

} // namespace tour
