#pragma once

#include "Token.h"

#include <string_view>

namespace rc {

// Splits one file of a script into tokens. Comments and line continuations are white space;
// a string's escapes are resolved, and under code page 65001 its UTF-8 characters are turned
// into Windows-1252 bytes. Malformed input gives a Bad token, never a read past the buffer.
class CLexer {
public:
    CLexer(std::string_view text, int file, const int* codePage);

    Token Next();
    const Token& Peek();

private:
    Token Scan();
    void SkipSpace(bool& newline, bool& space);
    Token ScanNumber();
    Token ScanString();
    bool ScanEscape(std::string& out, std::string& why);
    bool ScanUtf8(std::string& out, std::string& why);
    Token Make(TokenKind kind, std::string text) const;
    char At(size_t i) const { return i < m_text.size() ? m_text[i] : '\0'; }

    std::string_view m_text;
    size_t m_pos = 0;
    int m_file;
    int m_line = 1;
    int m_tokenLine = 1;
    bool m_atLineStart = true;
    const int* m_codePage;
    bool m_peeked = false;
    Token m_peek;
};

} // namespace rc
