#pragma once

#include "CTokenStream.h"

#include <cstdint>

namespace rc {

// A value of the script's integer expressions: 32-bit unsigned arithmetic as the resource
// compilers of the platform do it, plus the bits a `NOT` term asks to clear from a style.
struct ExprValue {
    uint32_t value = 0;
    uint32_t cleared = 0;
};

// Evaluates C-like integer expressions (| ^ & == != < > <= >= << >> + - * / % ~ ! and the
// comparison and logical operators of #if) from a token stream. Symbols must already be
// expanded to numbers; a leftover identifier is an undefined symbol. `NOT x` is accepted only
// where styles are written (allowNot) and only joined with `|`.
class CExpressionParser {
public:
    CExpressionParser(CTokenStream& in, bool allowNot)
        : m_in(in)
        , m_allowNot(allowNot)
    {
    }

    ExprValue Parse();
    // True when the next token can begin an expression.
    static bool Starts(const Token& t);

private:
    ExprValue Binary(int level);
    ExprValue Unary();
    ExprValue Primary();
    ExprValue Apply(const Token& op, ExprValue a, ExprValue b);

    CTokenStream& m_in;
    bool m_allowNot;
    int m_depth = 0;
};

} // namespace rc
