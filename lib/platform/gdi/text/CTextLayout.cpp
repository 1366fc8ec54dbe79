/*
 * Turns a string into measured lines. Lines strips the prefixes, cuts at explicit line ends and
 * hands each paragraph to Split, which hands each line's range to AddLine; Ellipsis then shortens
 * lines that are too wide. Mark indices are rebased on the way, from whole text to paragraph to
 * line.
 */
#include "platform/gdi/text/CTextLayout.h"

#include <algorithm>

namespace platform::gdi::text {

namespace {

// Removes mnemonic '&'s: "&&" is a literal '&', "&x" marks x. `marks` gets the marked indices.
std::string StripPrefixes(const std::string& in, std::vector<int>& marks)
{
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
        // A '&' at the very end has nothing to mark and stays as text. "&File" gives "File" with
        // mark 0, "a&&b" gives "a&b" with no mark, and "A&" is unchanged.
        if (in[i] == '&' && i + 1 < in.size()) {
            ++i;
            if (in[i] != '&')
                marks.push_back(static_cast<int>(out.size()));
        }
        out += in[i];
    }
    return out;
}

} // namespace

void CTextLayout::AddLine(const std::string& p, const std::vector<int>& marks, size_t start,
    size_t end, std::vector<TextLine>& out) const
{
    TextLine line;
    // Spaces that end a wrapped line take no room.
    size_t visible = end;
    if (m_format & DT_WORDBREAK)
        while (visible > start && p[visible - 1] == ' ')
            --visible;
    line.text = p.substr(start, visible - start);
    line.width = m_measure(line.text.data(), static_cast<int>(line.text.size()));
    for (int mark : marks)
        if (mark >= static_cast<int>(start) && mark < static_cast<int>(visible)) {
            line.underlineAt = mark - static_cast<int>(start);
            break;
        }
    out.push_back(std::move(line));
}

void CTextLayout::Split(const std::string& p, const std::vector<int>& marks, int width,
    std::vector<TextLine>& out) const
{
    // An empty paragraph must still add a line, or blank lines would take no height.
    if (!(m_format & DT_WORDBREAK) || p.empty()) {
        AddLine(p, marks, 0, p.size(), out);
        return;
    }
    size_t start = 0;
    while (start < p.size()) {
        size_t end = start, lastBreak = std::string::npos;
        int x = 0;
        while (end < p.size()) {
            const int w = m_measure(&p[end], 1);
            // Spaces may run past the edge. The first character of a line is taken whatever its
            // width, so each pass moves forward even when the width is 0.
            if (p[end] != ' ' && x + w > width && end > start)
                break;
            x += w;
            if (p[end] == ' ')
                lastBreak = end + 1;
            ++end;
        }
        // With width 4 and characters 1 wide, "ab cde" stops at index 4, goes back to the break at
        // 3 and yields "ab" and "cde".
        if (end < p.size() && lastBreak != std::string::npos && lastBreak > start)
            end = lastBreak;
        AddLine(p, marks, start, end, out);
        start = end;
        // The spaces where a line was broken are not carried to the next one.
        while (start < p.size() && p[start] == ' ')
            ++start;
    }
}

void CTextLayout::Ellipsis(TextLine& line, int width) const
{
    if (line.width <= width)
        return;
    const int dots = m_measure("...", 3);
    while (!line.text.empty()
        && m_measure(line.text.data(), static_cast<int>(line.text.size())) + dots > width)
        line.text.pop_back();
    while (!line.text.empty() && line.text.back() == ' ')
        line.text.pop_back();
    line.text += "...";
    line.width = m_measure(line.text.data(), static_cast<int>(line.text.size()));
    // If the mnemonic itself was cut away, its index would now fall on a dot or past the end.
    if (line.underlineAt >= static_cast<int>(line.text.size()) - 3)
        line.underlineAt = -1;
}

std::vector<TextLine> CTextLayout::Lines(const char* text, int count, int width) const
{
    std::vector<TextLine> lines;
    std::string all(text, static_cast<size_t>(count));
    std::vector<int> marks;
    if (!(m_format & DT_NOPREFIX))
        all = StripPrefixes(all, marks);
    if (m_format & DT_SINGLELINE) {
        AddLine(all, marks, 0, all.size(), lines);
    } else {
        // "\r\n", "\n" and a lone "\r" each end a line.
        size_t start = 0;
        // Runs one step past the end to close the last paragraph, so text ending in a line break
        // yields an empty last line.
        for (size_t i = 0; i <= all.size(); ++i) {
            if (i < all.size() && all[i] != '\n' && all[i] != '\r')
                continue;
            std::vector<int> local;
            for (int m : marks)
                if (m >= static_cast<int>(start) && m < static_cast<int>(i))
                    local.push_back(m - static_cast<int>(start));
            Split(all.substr(start, i - start), local, width, lines);
            if (i + 1 < all.size() && all[i] == '\r' && all[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (m_format & DT_END_ELLIPSIS)
        for (TextLine& line : lines)
            Ellipsis(line, width);
    return lines;
}

} // namespace platform::gdi::text
