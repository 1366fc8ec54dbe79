/*
 * Copies a guide page, dropping the figures whose picture was not taken and listing those pictures
 * in leftOut.
 */
#include "GuidePage.h"

#include <cstring>

namespace guideshots {

namespace {

constexpr const char* kFigureStart = "<figure";
constexpr const char* kFigureEnd = "</figure>";

// The picture a figure names, or empty when it names none of the guide's.
std::string PictureOf(const std::string& figure)
{
    // The search includes the opening quote and the folder, so what remains up to the closing
    // quote is the name relative to the folder, in the form Shoot records.
    const std::string source = std::string("src=\"") + kPictureFolder;
    const size_t at = figure.find(source);
    if (at == std::string::npos)
        return {};
    const size_t begin = at + source.size();
    const size_t end = figure.find('"', begin);
    return end == std::string::npos ? std::string() : figure.substr(begin, end - begin);
}

} // namespace

GuidePage MakeGuidePage(const std::string& page, const std::set<std::string>& taken)
{
    GuidePage out;
    size_t from = 0;
    for (;;) {
        const size_t start = page.find(kFigureStart, from);
        const size_t end
            = start == std::string::npos ? std::string::npos : page.find(kFigureEnd, start);
        // A figure that is never closed also ends the loop, and is then copied unchanged with the
        // rest of the page.
        if (end == std::string::npos)
            break;
        const size_t after = end + std::strlen(kFigureEnd);
        const std::string figure = page.substr(start, after - start);
        const std::string picture = PictureOf(figure);
        out.html += page.substr(from, start - from);
        // Figures that show none of the guide's pictures are kept.
        if (picture.empty() || taken.count(picture))
            out.html += figure;
        else
            out.leftOut.push_back(picture);
        from = after;
    }
    out.html += page.substr(from);
    return out;
}

} // namespace guideshots
