/*
 * Reads the small pieces of the script grammar: words, punctuation, numbers, strings and names.
 * The Accept methods consume a token only on a match and the Expect methods fail on a mismatch, so
 * both decide on one peeked token. Numbers go to CExpressionParser on the same stream, and
 * Coordinate, Id16 and Name narrow the 32-bit result after a range check. Fail throws, so the code
 * after a check runs only when the check has passed.
 */
#include "CScriptReader.h"

#include "ScriptError.h"

#include <cctype>

namespace rc {

namespace {

constexpr const char* kMemoryOptions[] = { "DISCARDABLE", "MOVEABLE", "FIXED", "PURE", "IMPURE",
    "PRELOAD", "LOADONCALL", "SHARED", "NONSHARED" };

std::string Describe(const Token& t)
{
    switch (t.kind) {
    case TokenKind::End:
        return "the end of the script";
    case TokenKind::String:
        return "a string";
    default:
        return "'" + t.text + "'";
    }
}

} // namespace

void CScriptReader::Fail(const Token& at, const std::string& message)
{
    throw ScriptError::At(at, message);
}

bool CScriptReader::AcceptWord(const char* word)
{
    if (!Peek().IsWord(word))
        return false;
    Next();
    return true;
}

bool CScriptReader::AcceptPunct(const char* punct)
{
    if (!Peek().IsPunct(punct))
        return false;
    Next();
    return true;
}

void CScriptReader::ExpectComma(const char* before)
{
    if (!AcceptPunct(","))
        Fail(Peek(), std::string("',' expected before ") + before + ", found " + Describe(Peek()));
}

void CScriptReader::ExpectBegin(const char* what)
{
    if (!AtBegin())
        Fail(Peek(), std::string("BEGIN expected for ") + what + ", found " + Describe(Peek()));
    Next();
}

void CScriptReader::ExpectEnd(const char* what)
{
    if (!AtEnd())
        Fail(Peek(), std::string("END expected for ") + what + ", found " + Describe(Peek()));
    Next();
}

void CScriptReader::SkipMemoryOptions()
{
    for (bool again = true; again;) {
        again = false;
        // A match skips the rest of the list and starts another pass, so options are taken in any
        // order and number, as in PURE DISCARDABLE PURE; a pass without a match ends the loop.
        for (const char* option : kMemoryOptions)
            again = again || AcceptWord(option);
    }
}

uint32_t CScriptReader::Number(const char* what)
{
    // A copy, because parsing refills the slot that Peek refers to.
    const Token at = Peek();
    if (!CExpressionParser::Starts(at))
        Fail(at, std::string(what) + " expected, found " + Describe(at));
    CExpressionParser parser(m_source, false);
    return parser.Parse().value;
}

ExprValue CScriptReader::Style(const char* what)
{
    const Token at = Peek();
    if (!CExpressionParser::Starts(at))
        Fail(at, std::string(what) + " expected, found " + Describe(at));
    CExpressionParser parser(m_source, true);
    return parser.Parse();
}

int16_t CScriptReader::Coordinate(const char* what)
{
    const Token at = Peek();
    // Negative values arrive wrapped: 0xFFFFFFFB becomes -5 and passes, while 40000 is refused.
    const auto v = static_cast<int32_t>(Number(what));
    if (v < INT16_MIN || v > INT16_MAX)
        Fail(at, std::string(what) + " " + std::to_string(v) + " is out of range");
    return static_cast<int16_t>(v);
}

uint16_t CScriptReader::Id16(const char* what)
{
    const Token at = Peek();
    const uint32_t v = Number(what);
    // -1 arrives as 0xFFFFFFFF. Other negatives fail the next check: -2 is reported as 4294967294.
    if (v == 0xFFFFFFFFu)
        return 0xFFFF;
    if (v > 0xFFFF)
        Fail(at, std::string(what) + " " + std::to_string(v) + " does not fit in 16 bits");
    return static_cast<uint16_t>(v);
}

std::string CScriptReader::Text(const char* what)
{
    if (Peek().kind != TokenKind::String)
        Fail(Peek(), std::string(what) + " expected, found " + Describe(Peek()));
    std::string text;
    while (Peek().kind == TokenKind::String) {
        const Token t = Next();
        // An unknown escape is reported only here, because the same literal read by FileName is a
        // path, where a backslash starts no escape.
        if (!t.escapeError.empty())
            Fail(t, t.escapeError);
        text += t.text;
    }
    return text;
}

std::string CScriptReader::ZeroFreeText(const char* what)
{
    // Kept so that the error points at the first literal, even if the zero byte is in a later one.
    const Token at = Peek();
    std::string text = Text(what);
    if (text.find('\0') != std::string::npos)
        Fail(at, std::string(what) + " cannot hold a zero byte");
    return text;
}

std::string CScriptReader::FileName(const char* what)
{
    if (Peek().kind != TokenKind::String)
        Fail(Peek(), std::string(what) + " expected, found " + Describe(Peek()));
    const Token t = Next();
    std::string name;
    for (size_t i = 0; i < t.raw.size(); ++i) {
        // Both res\a.bmp and res\\a.bmp give res\a.bmp.
        if (t.raw[i] == '\\' && i + 1 < t.raw.size() && t.raw[i + 1] == '\\')
            ++i; // a doubled backslash is one separator
        name += t.raw[i];
    }
    if (name.empty() || name.find('\0') != std::string::npos)
        Fail(t, std::string("invalid ") + what);
    return name;
}

ResourceId CScriptReader::Name(const char* what)
{
    const Token at = Peek();
    ResourceId id;
    // A macro's name has already been replaced by its body, so an id defined in a header arrives
    // as a number and takes the path below.
    if (at.kind == TokenKind::Identifier || at.kind == TokenKind::String) {
        // Quoted names are spelled like file names ("buttons\vsblue.bmp"): no escapes.
        const std::string name = at.kind == TokenKind::String ? FileName(what) : Next().text;
        // toupper is undefined for most negative values, which a plain char above 127 can have.
        for (char c : name)
            id.text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return id;
    }
    if (!CExpressionParser::Starts(at))
        Fail(at, std::string(what) + " expected, found " + Describe(at));
    const uint32_t v = Number(what);
    // Unlike in Id16, -1 is refused here.
    if (v == 0 || v > 0xFFFF)
        Fail(at, std::string(what) + " " + std::to_string(v) + " must be 1 to 65535");
    id.id = static_cast<uint16_t>(v);
    return id;
}

} // namespace rc
