/*
 * Reads a command's words by shortening a view from the front, so nothing is copied and the words
 * handed out stay usable only as long as the caller's text. Peek skips leading blanks and finds
 * the word's end; Next, Accept and the number readers build on it.
 */
#include "mci/CTokenCursor.h"

#include "platform/system/AsciiCase.h"

namespace mci {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

bool SameWord(std::string_view a, std::string_view b)
{
    return platform::system::EqualNoCaseAscii(a, b);
}

void CTokenCursor::SkipBlanks()
{
    size_t i = 0;
    while (i < m_text.size() && IsBlank(m_text[i]))
        ++i;
    m_text.remove_prefix(i);
}

bool CTokenCursor::AtEnd()
{
    SkipBlanks();
    return m_text.empty();
}

std::string_view CTokenCursor::Peek()
{
    SkipBlanks();
    size_t i = 0;
    while (i < m_text.size() && !IsBlank(m_text[i]))
        ++i;
    return m_text.substr(0, i);
}

std::string_view CTokenCursor::Next()
{
    const std::string_view word = Peek();
    m_text.remove_prefix(word.size());
    return word;
}

// A word that does not match stays in place, so a caller can try one keyword after another.
bool CTokenCursor::Accept(std::string_view keyword)
{
    if (!SameWord(Peek(), keyword))
        return false;
    Next();
    return true;
}

MCIERROR CTokenCursor::NextUnsigned(uint64_t limit, uint64_t& value)
{
    const std::string_view word = Next();
    if (word.empty())
        return MCIERR_MISSING_PARAMETER;
    uint64_t v = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return MCIERR_BAD_INTEGER;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tests before multiplying, so v cannot wrap: with limit 2147483647 and v 214748364, a
        // digit 7 passes and an 8 is refused. The unsigned subtraction needs a limit of at least
        // 9.
        if (v > (limit - digit) / 10)
            return MCIERR_BAD_INTEGER;
        v = v * 10 + digit;
    }
    value = v;
    return 0;
}

MCIERROR CTokenCursor::NextSigned(int32_t& value)
{
    const std::string_view word = Peek();
    const bool negative = word.starts_with('-');
    // Without this check "- 5" would read as -5, since NextUnsigned skips blanks.
    if (negative && word.size() == 1)
        return MCIERR_BAD_INTEGER;
    if (negative)
        m_text.remove_prefix(1);
    uint64_t magnitude = 0;
    const MCIERROR error = NextUnsigned(negative ? 0x80000000u : 0x7FFFFFFFu, magnitude);
    if (error != 0)
        return error;
    // Negated in 64 bits because 2147483648, allowed after a minus, does not fit int32_t.
    value = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                     : static_cast<int32_t>(magnitude);
    return 0;
}

} // namespace mci
