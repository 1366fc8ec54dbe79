#pragma once

// Breaking DrawText's text into lines: explicit line breaks, word breaks at spaces when a word
// would pass the right edge (a word longer than a whole line is split where it must be, so no
// text is lost), mnemonic prefixes and end ellipses.

#include "platform/gdi/WinGdi.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::gdi::text {

struct TextLine {
    std::string text;
    int width = 0;
    int underlineAt = -1; // index in `text` of the mnemonic, or -1
};

class CTextLayout {
public:
    // Width of a run of the given text starting at pen x 0.
    using Measure = std::function<int(const char*, int)>;

    CTextLayout(Measure measure, UINT format)
        : m_measure(std::move(measure))
        , m_format(format)
    {
    }

    std::vector<TextLine> Lines(const char* text, int count, int width) const;

private:
    void Split(const std::string& paragraph, const std::vector<int>& marks, int width,
        std::vector<TextLine>& out) const;
    void AddLine(const std::string& paragraph, const std::vector<int>& marks, size_t start,
        size_t end, std::vector<TextLine>& out) const;
    void Ellipsis(TextLine& line, int width) const;

    Measure m_measure;
    UINT m_format;
};

} // namespace platform::gdi::text
