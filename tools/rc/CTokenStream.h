#pragma once

#include "Token.h"

#include <vector>

namespace rc {

class CTokenStream {
public:
    virtual ~CTokenStream() = default;
    virtual Token Next() = 0;
    virtual const Token& Peek() = 0;
};

// A fixed list of tokens, such as the rest of an #if line; `end` is returned once it runs out.
class CVectorTokenStream final : public CTokenStream {
public:
    CVectorTokenStream(std::vector<Token> tokens, Token end)
        : m_tokens(std::move(tokens))
        , m_end(std::move(end))
    {
        m_end.kind = TokenKind::End;
    }
    Token Next() override { return m_pos < m_tokens.size() ? m_tokens[m_pos++] : m_end; }
    const Token& Peek() override { return m_pos < m_tokens.size() ? m_tokens[m_pos] : m_end; }

private:
    std::vector<Token> m_tokens;
    Token m_end;
    size_t m_pos = 0;
};

} // namespace rc
