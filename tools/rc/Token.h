#pragma once

#include <cstdint>
#include <string>

namespace rc {

enum class TokenKind {
    End, // end of the input
    Identifier, // also the script's keywords, which are not reserved
    Number,
    String, // text holds the bytes after escapes, in Windows-1252
    Punct, // text holds the operator: , | & ^ + - * / % ~ ! ( ) { } # << >> == != < > <= >= && ||
    Bad, // a character or literal the script cannot hold; text says why
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    std::string raw; // strings: the characters between the quotes, unescaped
    std::string escapeError; // strings: why an escape was not understood (file names allow it)
    uint32_t value = 0; // numbers
    int file = 0; // index into the compilation's file list
    int line = 0;
    bool startsLine = false; // first token on its line (directives)
    bool spaceBefore = false; // white space or a comment came just before it

    bool Is(TokenKind k, const char* t) const { return kind == k && text == t; }
    bool IsPunct(const char* t) const { return Is(TokenKind::Punct, t); }
    bool IsWord(const char* t) const; // identifier equal to t, ignoring letter case
};

} // namespace rc
