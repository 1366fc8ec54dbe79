#pragma once

#include "CExpressionParser.h"
#include "CPreprocessor.h"
#include "Resource.h"

#include <string>

namespace rc {

// The grammar pieces every resource statement is made of, read from the preprocessed tokens.
// Each reader throws ScriptError at the offending token.
class CScriptReader {
public:
    explicit CScriptReader(CPreprocessor& source)
        : m_source(source)
    {
    }

    CPreprocessor& Source() { return m_source; }
    Token Next() { return m_source.Next(); }
    const Token& Peek() { return m_source.Peek(); }

    bool AcceptWord(const char* word);
    bool AcceptPunct(const char* punct);
    void ExpectComma(const char* before);
    bool AtBegin() { return Peek().IsWord("BEGIN") || Peek().IsPunct("{"); }
    bool AtEnd() { return Peek().IsWord("END") || Peek().IsPunct("}"); }
    void ExpectBegin(const char* what);
    void ExpectEnd(const char* what);
    // Load and memory options the platform no longer distinguishes.
    void SkipMemoryOptions();

    uint32_t Number(const char* what);
    ExprValue Style(const char* what);
    int16_t Coordinate(const char* what);
    // A control or command id: 0..65535, with -1 standing for 65535 (the id of plain texts).
    uint16_t Id16(const char* what);
    // One or more adjacent string literals; text strings may not hold unknown escapes.
    std::string Text(const char* what);
    // Text that goes into a zero-terminated field, so it cannot hold a zero byte.
    std::string ZeroFreeText(const char* what);
    // A quoted file name, with backslashes as separators.
    std::string FileName(const char* what);
    // A resource name or id: a number, or an upper-cased name or string.
    ResourceId Name(const char* what);

    [[noreturn]] void Fail(const Token& at, const std::string& message);

private:
    CPreprocessor& m_source;
};

} // namespace rc
