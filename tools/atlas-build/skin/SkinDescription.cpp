/*
 * Reads the line-based text that describes one skin picture into a SkinDescription.
 * ParseSkinDescription takes the text line by line, Tokenize splits each line into words, and a
 * CLineParser made for that line checks the words and stores the result. What lasts from line to
 * line is the description itself, whose file name also records that the 'picture' line has been
 * seen. The first error stops the parse, gains its line number and empties the description.
 */
#include "skin/SkinDescription.h"

#include <charconv>
#include <sstream>

namespace atlasbuild::skin {

namespace {

// Limits cell sizes and rectangle coordinates alike, so a width or height taken from a checked
// rectangle is between 0 and 4096.
constexpr int kMaxSide = 4096;
constexpr size_t kMaxLine = 1000;

// Splits a line into words; a word in double quotes may hold blanks (and no quote).
bool Tokenize(const std::string& line, std::vector<std::string>& words, std::string& error)
{
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
        } else if (line[i] == '#') {
            // A # starts a comment only where a word could start; inside a word such as a#b, or
            // within quotes, it is an ordinary character.
            break;
        } else if (line[i] == '"') {
            const size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "unterminated quotation";
                return false;
            }
            // The quotes stay on the word so that Label can tell quoted text from a bare word:
            // title "Map # 1" gives the two words title and "Map # 1", the second with its quotes.
            words.push_back(line.substr(i, end - i + 1));
            i = end + 1;
        } else {
            size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t')
                ++end;
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

// The whole word must be a number: "40x" fails although v has already become 40, so v counts only
// when the result is true.
bool ToInt(const std::string& s, int& v, int lo, int hi)
{
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    return ec == std::errc() && p == end && v >= lo && v <= hi;
}

bool Quoted(const std::string& s, std::string& out)
{
    // A lone quote character is both front and back, hence the length test; "" passes and gives an
    // empty text.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"')
        return false;
    out = s.substr(1, s.size() - 2);
    return true;
}

// Handles one line and keeps only references, so the words, description and error string must
// outlive it. The words must not be empty, because Parse reads the first one unconditionally.
class CLineParser {
public:
    CLineParser(const std::vector<std::string>& w, SkinDescription& d, std::string& e)
        : m_words(w)
        , m_desc(d)
        , m_error(e)
    {
    }

    bool Parse(int line);

private:
    // n includes the keyword while the message counts only the values after it. Call this before
    // any access to m_words by a fixed index, as Rect and Label do no bounds check.
    bool Expect(size_t n)
    {
        if (m_words.size() == n)
            return true;
        m_error = "'" + m_words[0] + "' takes " + std::to_string(n - 1) + " values";
        return false;
    }
    bool Rect(size_t at, SkinRect& r)
    {
        // Equal edges pass, so a rectangle may be empty, and it is not compared with the picture's
        // cell size.
        if (!ToInt(m_words[at], r.left, 0, kMaxSide) || !ToInt(m_words[at + 1], r.top, 0, kMaxSide)
            || !ToInt(m_words[at + 2], r.right, 0, kMaxSide)
            || !ToInt(m_words[at + 3], r.bottom, 0, kMaxSide) || r.right < r.left
            || r.bottom < r.top) {
            m_error = "bad rectangle";
            return false;
        }
        return true;
    }
    bool Label(size_t at, std::string& out)
    {
        if (Quoted(m_words[at], out))
            return true;
        m_error = "text must be in double quotes";
        return false;
    }
    bool Picture();
    bool States();
    bool Text(SkinElement& e);
    bool Element(int line);

    const std::vector<std::string>& m_words;
    SkinDescription& m_desc;
    std::string& m_error;
};

bool CLineParser::Picture()
{
    if (!Expect(4))
        return false;
    m_desc.file = m_words[1];
    // Any ".." is refused, even within a name such as a..b.bmp. Words from Tokenize are never
    // empty, so front() is valid here.
    if (m_desc.file.find("..") != std::string::npos || m_desc.file.front() == '/') {
        m_error = "picture name must stay inside the data set";
        return false;
    }
    if (!ToInt(m_words[2], m_desc.cellWidth, 1, kMaxSide)
        || !ToInt(m_words[3], m_desc.cellHeight, 1, kMaxSide)) {
        m_error = "bad picture size";
        return false;
    }
    return true;
}

bool CLineParser::States()
{
    // Flags are only ever switched on, so several 'states' lines add up; of stacked and side, the
    // last one read wins.
    for (size_t i = 1; i < m_words.size(); ++i) {
        const std::string& w = m_words[i];
        if (w == "stacked")
            m_desc.stacked = true;
        else if (w == "side")
            m_desc.stacked = false;
        else if (w == "pressed")
            m_desc.pressed = true;
        else if (w == "checked")
            m_desc.checked = true;
        else if (w == "disabled")
            m_desc.disabled = true;
        else {
            m_error = "unknown state '" + w + "'";
            return false;
        }
    }
    return true;
}

bool CLineParser::Text(SkinElement& e)
{
    // Nine words: the keyword, four edges, alignment, size, colour and the quoted text.
    if (!Expect(9) || !Rect(1, e.rect))
        return false;
    e.style = m_words[5];
    if (e.style != "left" && e.style != "centre" && e.style != "right") {
        m_error = "alignment must be left, centre or right";
        return false;
    }
    std::string size = m_words[6];
    // A trailing b means bold: "12b" gives size 12 in bold, while "b" alone leaves an empty string
    // that ToInt refuses.
    if (!size.empty() && size.back() == 'b') {
        e.bold = true;
        size.pop_back();
    }
    if (!ToInt(size, e.size, 5, 200)) {
        m_error = "bad text size";
        return false;
    }
    e.colour = m_words[7];
    return Label(8, e.label);
}

bool CLineParser::Element(int line)
{
    SkinElement e;
    e.line = line;
    const std::string& k = m_words[0];
    if (k == "title") {
        e.kind = SkinElement::Kind::Title;
        if (!Expect(2) || !Label(1, e.label))
            return false;
    } else if (k == "close") {
        e.kind = SkinElement::Kind::Close;
        if (!Expect(1))
            return false;
    } else if (k == "well" || k == "groove") {
        e.kind = k == "well" ? SkinElement::Kind::Well : SkinElement::Kind::Groove;
        // A well may name the colour it is filled with, for a box whose text is dark.
        if (e.kind == SkinElement::Kind::Well && m_words.size() == 6)
            e.colour = m_words[5];
        else if (!Expect(5))
            return false;
        if (!Rect(1, e.rect))
            return false;
    } else if (k == "text") {
        e.kind = SkinElement::Kind::Text;
        if (!Text(e))
            return false;
    } else if (k == "button") {
        e.kind = SkinElement::Kind::Button;
        if (!Expect(8) || !Rect(1, e.rect) || !Label(7, e.label))
            return false;
        e.style = m_words[5];
        e.icon = m_words[6];
    } else if (k == "icon") {
        e.kind = SkinElement::Kind::Icon;
        if (!Expect(7) || !Rect(1, e.rect))
            return false;
        e.icon = m_words[5];
        e.colour = m_words[6];
    } else if (k == "special") {
        if (m_words.size() < 2) {
            m_error = "'special' needs a name";
            return false;
        }
        e.style = m_words[1];
        // The words after the name are kept unchecked, and there may be none; the size test above
        // makes begin() + 2 valid.
        e.args.assign(m_words.begin() + 2, m_words.end());
    } else {
        m_error = "unknown element '" + k + "'";
        return false;
    }
    // Reached only when the checks for the element have passed, so elements keep the order of the
    // lines.
    m_desc.elements.push_back(std::move(e));
    return true;
}

bool CLineParser::Parse(int line)
{
    const std::string& k = m_words[0];
    if (k == "picture")
        return Picture();
    // Without this test an element or setting could come before the picture it belongs to.
    if (m_desc.file.empty()) {
        m_error = "the first line must be 'picture'";
        return false;
    }
    if (k == "states")
        return States();
    if (k == "transparent") {
        if (!Expect(2) || !ToInt(m_words[1], m_desc.transparent, 0, 255)) {
            m_error = "bad transparent index";
            return false;
        }
        return true;
    }
    if (k == "face") {
        if (!Expect(2))
            return false;
        m_desc.face = m_words[1];
        if (m_desc.face != "panel" && m_desc.face != "plain" && m_desc.face != "clear") {
            m_error = "face must be panel, plain or clear";
            return false;
        }
        return true;
    }
    return Element(line);
}

} // namespace

bool ParseSkinDescription(const std::string& text, SkinDescription& out, std::string& error)
{
    out = SkinDescription();
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> words;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline leaves the carriage return of a CRLF line end, which would otherwise stick to
        // the last word.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string why;
        bool ok = line.size() <= kMaxLine;
        if (!ok)
            why = "line too long";
        // A line over the limit is not tokenized, so words may be left from the line before; the
        // ok test below keeps them from being parsed again.
        ok = ok && Tokenize(line, words, why);
        if (ok && !words.empty()) {
            CLineParser parser(words, out, why);
            ok = parser.Parse(number);
        }
        if (!ok) {
            error = "line " + std::to_string(number) + ": " + why;
            out = SkinDescription();
            return false;
        }
    }
    // Reached with no name when the text is empty or holds only blanks and comments.
    if (out.file.empty()) {
        error = "no 'picture' line";
        return false;
    }
    return true;
}

} // namespace atlasbuild::skin
