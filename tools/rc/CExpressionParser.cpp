/*
 * Evaluates integer expressions while reading them, by recursive descent and without building a
 * tree. Binary climbs the operator levels of kLevels down to Unary, which handles signs and NOT
 * and leaves numbers and parentheses to Primary; a parenthesis starts again at level 0. Apply
 * computes each binary result. Errors leave as ScriptError exceptions placed at the token
 * concerned.
 */
#include "CExpressionParser.h"

#include "ScriptError.h"

#include <array>

namespace rc {

namespace {

// Bounds the recursion of Unary, so that a long run of ( or - ends in an error and not in an
// exhausted stack.
constexpr int kMaxDepth = 200;

// Binary operators from the loosest to the tightest binding.
const std::array<std::vector<const char*>, 10> kLevels = { {
    { "||" },
    { "&&" },
    { "|" },
    { "^" },
    { "&" },
    { "==", "!=" },
    { "<", ">", "<=", ">=" },
    { "<<", ">>" },
    { "+", "-" },
    { "*", "/", "%" },
} };

bool AtLevel(const Token& t, int level)
{
    if (t.kind != TokenKind::Punct)
        return false;
    for (const char* op : kLevels[level]) {
        if (t.text == op)
            return true;
    }
    return false;
}

} // namespace

// Identifiers count as a start, which covers NOT and also lets Parse report an undefined symbol by
// name.
bool CExpressionParser::Starts(const Token& t)
{
    return t.kind == TokenKind::Number || t.kind == TokenKind::Identifier || t.IsPunct("(")
        || t.IsPunct("-") || t.IsPunct("+") || t.IsPunct("~") || t.IsPunct("!");
}

ExprValue CExpressionParser::Parse()
{
    return Binary(0);
}

// Operands come from the next tighter level and the loop folds them from the left, so 10 - 4 - 3
// is (10 - 4) - 3 = 3.
ExprValue CExpressionParser::Binary(int level)
{
    if (level == static_cast<int>(kLevels.size()))
        return Unary();
    ExprValue a = Binary(level + 1);
    while (AtLevel(m_in.Peek(), level)) {
        const Token op = m_in.Next();
        const ExprValue b = Binary(level + 1);
        a = Apply(op, a, b);
    }
    return a;
}

ExprValue CExpressionParser::Apply(const Token& op, ExprValue a, ExprValue b)
{
    const std::string& o = op.text;
    // Only | carries cleared bits onward. 0x50 | NOT 0x10 yields value 0x50 and cleared 0x10;
    // taking the bits out is left to the user of the result.
    if (o == "|")
        return { a.value | b.value, a.cleared | b.cleared };
    if (a.cleared || b.cleared)
        throw ScriptError::At(op, "a NOT term can only be joined with |");
    const uint32_t x = a.value;
    const uint32_t y = b.value;
    if ((o == "/" || o == "%") && y == 0)
        throw ScriptError::At(op, "division by zero");
    // Shifting a 32-bit value by 32 or more is undefined in C++. A negative count is a huge
    // unsigned number here and is rejected too.
    if ((o == "<<" || o == ">>") && y >= 32)
        throw ScriptError::At(op, "shift count out of range");
    // Comparisons are signed, as the platform's compilers read these 32-bit longs.
    const auto sx = static_cast<int32_t>(x);
    // Division and remainder use the signed values as well, so -7 / 2 is -3. The right shift stays
    // unsigned: 0x80000000 >> 31 is 1.
    const auto sy = static_cast<int32_t>(y);
    uint32_t r = 0;
    if (o == "||")
        r = (x || y);
    else if (o == "&&")
        r = (x && y);
    else if (o == "^")
        r = x ^ y;
    else if (o == "&")
        r = x & y;
    else if (o == "==")
        r = x == y;
    else if (o == "!=")
        r = x != y;
    else if (o == "<")
        r = sx < sy;
    else if (o == ">")
        r = sx > sy;
    else if (o == "<=")
        r = sx <= sy;
    else if (o == ">=")
        r = sx >= sy;
    else if (o == "<<")
        r = x << y;
    else if (o == ">>")
        r = x >> y;
    else if (o == "+")
        r = x + y;
    else if (o == "-")
        r = x - y;
    else if (o == "*")
        r = x * y;
    else if (o == "/")
        r = (sx == INT32_MIN && sy == -1) ? x : static_cast<uint32_t>(sx / sy);
    else if (o == "%")
        r = (sx == INT32_MIN && sy == -1) ? 0 : static_cast<uint32_t>(sx % sy);
    return { r, 0 };
}

ExprValue CExpressionParser::Unary()
{
    // Every nested parenthesis or prefix operator passes through here once more. The count goes
    // back down only on a normal return, so a parser that has thrown should not be used again.
    if (++m_depth > kMaxDepth)
        throw ScriptError::At(m_in.Peek(), "expression nested too deeply");
    const Token& t = m_in.Peek();
    ExprValue v;
    if (t.IsPunct("-") || t.IsPunct("+") || t.IsPunct("~") || t.IsPunct("!")) {
        const Token op = m_in.Next();
        v = Unary();
        if (v.cleared)
            throw ScriptError::At(op, "a NOT term can only be joined with |");
        if (op.text == "-")
            v.value = 0u - v.value;
        else if (op.text == "~")
            v.value = ~v.value;
        else if (op.text == "!")
            v.value = !v.value;
    } else if (t.IsWord("NOT")) {
        const Token op = m_in.Next();
        if (!m_allowNot)
            throw ScriptError::At(op, "NOT is allowed only in styles");
        v = Unary();
        // NOT binds to the one operand after it, and everything in that operand becomes bits to
        // clear: NOT (1 | NOT 2) clears 3.
        v = { 0, v.value | v.cleared };
    } else {
        v = Primary();
    }
    --m_depth;
    return v;
}

ExprValue CExpressionParser::Primary()
{
    Token t = m_in.Next();
    if (t.kind == TokenKind::Number)
        return { t.value, 0 };
    if (t.IsPunct("(")) {
        const ExprValue v = Binary(0);
        // The error points at the opening parenthesis, since the token found instead may be far
        // away or the end of the input.
        if (!m_in.Next().IsPunct(")"))
            throw ScriptError::At(t, "missing ) in expression");
        return v;
    }
    if (t.kind == TokenKind::Identifier)
        throw ScriptError::At(t, "undefined symbol '" + t.text + "'");
    if (t.kind == TokenKind::End)
        throw ScriptError::At(t, "expression expected before the end of the input");
    throw ScriptError::At(t, "expression expected, found '" + t.text + "'");
}

} // namespace rc
