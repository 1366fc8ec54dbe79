/*
 * Splits script text into tokens, one at a time, with a lookahead of one. Next and Peek both draw
 * on Scan, which skips spaces and comments, picks a scanner by the first character and notes
 * whether the token starts a line or follows space. All scanners advance the shared position
 * m_pos. Errors are not thrown: they come back as tokens of kind Bad whose text is the message.
 */
#include "CLexer.h"

#include "Cp1252.h"

#include <cctype>
#include <cstring>

namespace rc {

namespace {

// The cast matters: isalpha and its relatives are undefined for negative values, which bytes from
// 0x80 up have where char is signed.
bool IsIdentStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsIdentChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Returns -1 for anything that is not a hexadecimal digit; callers use that to find the end of the
// digits.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Longest operators first so that "<<" is not read as two "<".
constexpr const char* kPuncts[] = { "<<", ">>", "==", "!=", "<=", ">=", "&&", "||", ",", "|", "&",
    "^", "+", "-", "*", "/", "%", "~", "!", "(", ")", "{", "}", "#", "<", ">" };

} // namespace

// Compares without regard to case. A quoted string never matches, even if its text is the same,
// and equal lengths are checked first so that t is not read past its end.
bool Token::IsWord(const char* t) const
{
    if (kind != TokenKind::Identifier || text.size() != std::strlen(t))
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i]))
            != std::toupper(static_cast<unsigned char>(t[i])))
            return false;
    }
    return true;
}

// codePage is kept as a pointer and read during the scan of a string, so a change of its value
// affects the strings scanned afterwards.
CLexer::CLexer(std::string_view text, int file, const int* codePage)
    : m_text(text)
    , m_file(file)
    , m_codePage(codePage)
{
}

// Moves the peeked token out, so a reference obtained from Peek must not be relied on after this
// call.
Token CLexer::Next()
{
    if (m_peeked) {
        m_peeked = false;
        return std::move(m_peek);
    }
    return Scan();
}

// Peeking scans the token for good: a string looked at here has already been decoded with the code
// page of that moment.
const Token& CLexer::Peek()
{
    if (!m_peeked) {
        m_peek = Scan();
        m_peeked = true;
    }
    return m_peek;
}

Token CLexer::Make(TokenKind kind, std::string text) const
{
    Token t;
    t.kind = kind;
    t.text = std::move(text);
    t.file = m_file;
    t.line = m_tokenLine;
    return t;
}

// Sets the two flags but never clears them, so the caller must start both at false.
void CLexer::SkipSpace(bool& newline, bool& space)
{
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos];
        if (c == '\n') {
            ++m_line;
            ++m_pos;
            newline = true;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v' || c == '\0') {
            ++m_pos;
        } else if (c == '\\'
            && (At(m_pos + 1) == '\n' || (At(m_pos + 1) == '\r' && At(m_pos + 2) == '\n'))) {
            // The backslash and line end take two characters with LF and three with CRLF. newline
            // stays unset, so a directive goes on across the break.
            m_pos += At(m_pos + 1) == '\n' ? 2 : 3; // a continued line is still the same line
            ++m_line;
        } else if (c == '/' && At(m_pos + 1) == '/') {
            // Stops in front of the line end, so that the next round counts the line and sets
            // newline.
            while (m_pos < m_text.size() && m_text[m_pos] != '\n')
                ++m_pos;
        } else if (c == '/' && At(m_pos + 1) == '*') {
            m_pos += 2;
            while (m_pos < m_text.size() && !(m_text[m_pos] == '*' && At(m_pos + 1) == '/')) {
                if (m_text[m_pos] == '\n') {
                    ++m_line;
                    newline = true;
                }
                ++m_pos;
            }
            // A comment that is never closed runs to the end of the text, where there is no
            // closing mark to step over.
            m_pos = m_pos < m_text.size() ? m_pos + 2 : m_pos;
        } else {
            return;
        }
        space = true;
    }
}

Token CLexer::Scan()
{
    bool newline = false;
    bool space = false;
    SkipSpace(newline, space);
    m_tokenLine = m_line;
    const bool startsLine = newline || m_atLineStart;
    m_atLineStart = false;
    Token t;
    if (m_pos >= m_text.size()) {
        t = Make(TokenKind::End, "");
    } else {
        const char c = m_text[m_pos];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            t = ScanNumber();
        } else if (c == '"' || ((c == 'L' || c == 'l') && At(m_pos + 1) == '"')) {
            // Tested before identifiers, because the L of L"text" would otherwise be taken as a
            // name of its own.
            t = ScanString();
        } else if (IsIdentStart(c)) {
            const size_t start = m_pos;
            while (m_pos < m_text.size() && IsIdentChar(m_text[m_pos]))
                ++m_pos;
            t = Make(TokenKind::Identifier, std::string(m_text.substr(start, m_pos - start)));
        } else {
            t = Make(TokenKind::Bad, std::string("unexpected character"));
            for (const char* p : kPuncts) {
                const size_t n = std::strlen(p);
                if (m_text.substr(m_pos, n) == p) {
                    t = Make(TokenKind::Punct, p);
                    break;
                }
            }
            if (t.kind == TokenKind::Bad)
                t.raw = std::string(1, c); // <file.h> names are spelled with such characters
            // A bad character is consumed too, so repeated calls always move forward.
            m_pos += t.kind == TokenKind::Punct ? t.text.size() : 1;
        }
    }
    t.startsLine = startsLine;
    t.spaceBefore = space;
    return t;
}

// Reads decimal digits, or hexadecimal ones after 0x, then any run of the suffix letters u and l.
// A leading zero does not mean octal: 010 is ten.
Token CLexer::ScanNumber()
{
    const size_t start = m_pos;
    uint64_t value = 0;
    bool overflow = false;
    int base = 10;
    if (m_text[m_pos] == '0' && (At(m_pos + 1) == 'x' || At(m_pos + 1) == 'X')) {
        base = 16;
        m_pos += 2;
    }
    const size_t digits = m_pos;
    for (; m_pos < m_text.size(); ++m_pos) {
        const int d = HexValue(m_text[m_pos]);
        if (d < 0 || d >= base)
            break;
        value = value * base + d;
        // The flag stays set once the value passes 32 bits, so a very long number that wraps the
        // 64-bit value is still reported.
        overflow = overflow || value > 0xFFFFFFFFu;
    }
    // strchr also finds the terminating zero of its list, so a zero byte in the text has to be
    // excluded explicitly.
    while (m_pos < m_text.size() && std::strchr("uUlL", m_text[m_pos]) && m_text[m_pos] != '\0')
        ++m_pos;
    // A word such as 12ab is consumed whole as one bad token and does not split into 12 and ab.
    if (m_pos < m_text.size() && IsIdentChar(m_text[m_pos])) {
        while (m_pos < m_text.size() && IsIdentChar(m_text[m_pos]))
            ++m_pos;
        return Make(TokenKind::Bad,
            "malformed number '" + std::string(m_text.substr(start, m_pos - start)) + "'");
    }
    if (m_pos == digits)
        return Make(TokenKind::Bad, "hexadecimal number without digits");
    if (overflow)
        return Make(TokenKind::Bad, "number does not fit in 32 bits");
    Token t = Make(TokenKind::Number, std::string(m_text.substr(start, m_pos - start)));
    t.value = static_cast<uint32_t>(value);
    return t;
}

// Builds two forms: bytes with escapes and UTF-8 decoded, and raw as spelled between the quotes.
// For "a\tb" bytes holds three characters and raw holds four. An unknown escape does not end the
// string; its message travels along in escapeError.
Token CLexer::ScanString()
{
    if (m_text[m_pos] != '"')
        ++m_pos; // the L of a wide string: the program's text is single-byte either way
    ++m_pos;
    std::string bytes;
    std::string raw;
    std::string why;
    while (true) {
        if (m_pos >= m_text.size() || m_text[m_pos] == '\n')
            return Make(TokenKind::Bad, "unterminated string");
        const char c = m_text[m_pos];
        if (c == '"') {
            if (At(m_pos + 1) != '"')
                break;
            bytes += '"'; // a doubled quote stands for one
            raw += "\"\"";
            m_pos += 2;
        } else if (c == '\\') {
            const size_t start = m_pos;
            if (!ScanEscape(bytes, why))
                return Make(TokenKind::Bad, why);
            raw.append(m_text.substr(start, m_pos - start));
        } else if (static_cast<unsigned char>(c) >= 0x80 && *m_codePage == 65001) {
            // With any other code page, bytes from 0x80 up are copied unchanged by the last
            // branch.
            const size_t start = m_pos;
            if (!ScanUtf8(bytes, why))
                return Make(TokenKind::Bad, why);
            raw.append(m_text.substr(start, m_pos - start));
        } else {
            bytes += c;
            raw += c;
            ++m_pos;
        }
    }
    ++m_pos;
    Token t = Make(TokenKind::String, std::move(bytes));
    t.raw = std::move(raw);
    t.escapeError = std::move(why);
    return t;
}

// Appends the decoded escape to out and moves past it. Returns false only when the text or the
// line ends right after the backslash; an unknown escape returns true but leaves a message in why.
bool CLexer::ScanEscape(std::string& out, std::string& why)
{
    const char e = At(m_pos + 1);
    m_pos += 2;
    switch (e) {
    case 'n':
        out += '\n';
        return true;
    case 't':
        out += '\t';
        return true;
    case 'r':
        out += '\r';
        return true;
    case 'a':
        out += '\a';
        return true;
    case 'b':
        out += '\b';
        return true;
    case 'f':
        out += '\f';
        return true;
    case 'v':
        out += '\v';
        return true;
    case '\\':
    case '"':
    case '\'':
    case '?':
        out += e;
        return true;
    default:
        break;
    }
    if (e >= '0' && e <= '7') {
        int v = e - '0';
        // At most three octal digits count: \101 is 64 + 1 = 65, the letter A. \777 would be 511
        // and is cut to 255.
        for (int i = 0; i < 2 && At(m_pos) >= '0' && At(m_pos) <= '7'; ++i)
            v = v * 8 + (m_text[m_pos++] - '0');
        out += static_cast<char>(v & 0xFF);
        return true;
    }
    if (e == 'x' && HexValue(At(m_pos)) >= 0) {
        int v = 0;
        // At most two digits are taken, so \x41B is the letter A followed by a B.
        for (int i = 0; i < 2 && HexValue(At(m_pos)) >= 0; ++i)
            v = v * 16 + HexValue(m_text[m_pos++]);
        out += static_cast<char>(v);
        return true;
    }
    if (e == '\0' || e == '\n') {
        why = "unterminated string";
        return false;
    }
    // Kept as written: file names use backslashes as separators. Text strings reject it later.
    out += '\\';
    out += e;
    // The first unknown escape of a string is the one reported.
    if (why.empty())
        why = std::string("unknown escape sequence \\") + e;
    return true;
}

// Converts one UTF-8 sequence to its single Windows-1252 byte. On failure m_pos and out are
// untouched and why holds the reason.
bool CLexer::ScanUtf8(std::string& out, std::string& why)
{
    const auto lead = static_cast<unsigned char>(m_text[m_pos]);
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    uint32_t cp = lead & (0x3F >> extra);
    bool ok = extra > 0 && lead < 0xF8;
    for (int i = 1; ok && i <= extra; ++i) {
        const auto c = static_cast<unsigned char>(At(m_pos + i));
        ok = (c & 0xC0) == 0x80;
        // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes (3 << 6) | 0x29 =
        // 0xE9.
        cp = (cp << 6) | (c & 0x3F);
    }
    uint8_t byte = 0;
    if (!ok) {
        why = "invalid UTF-8 in string";
        return false;
    }
    // The lower bound turns away overlong sequences that spell ASCII, such as C0 AF for a slash.
    // The euro sign, E2 82 AC, maps to exactly 0x80 and passes.
    if (!Cp1252FromUnicode(cp, byte) || byte < 0x80) {
        why = "character has no Windows-1252 form";
        return false;
    }
    out += static_cast<char>(byte);
    m_pos += extra + 1;
    return true;
}

} // namespace rc
