/*
 * Turns a query string into a list of tests. Parse drives one cursor, m_pos, over m_text, and the
 * helpers move it past what they accept. The tests own copies of their strings, while m_text stays
 * a view of the caller's text. A helper that fails may leave the cursor midway, so nothing is
 * retried after a failure.
 */
#include "dbms/CQuery.h"

#include "platform/system/AsciiCase.h"

namespace dbms {
namespace {

bool IsSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

} // namespace

bool CQuery::Parse(std::string_view text)
{
    m_text = text;
    m_pos = 0;
    m_tests.clear();
    SkipSpace();
    while (!AtEnd()) {
        if (!m_tests.empty() && !ParseAnd())
            break;
        QueryTest test;
        // The limit is checked first, so a 65th test stops the loop before it is parsed.
        if (m_tests.size() == kMaxTests || !ParseTest(test))
            break;
        m_tests.push_back(std::move(test));
        SkipSpace();
    }
    if (!AtEnd() || m_tests.empty()) {
        m_tests.clear();
        return false;
    }
    return true;
}

bool CQuery::ParseTest(QueryTest& test)
{
    if (AtEnd())
        return false;
    if (m_text[m_pos] == '*') {
        test.anyWord = true;
        ++m_pos;
    } else {
        std::string name;
        // Three characters is the shortest name with its brackets: "<a>" gives a, while "<>" is
        // refused.
        if (!ParseQuoted(name) || name.size() < 3 || name.front() != '<' || name.back() != '>')
            return false;
        test.fieldName = name.substr(1, name.size() - 2);
    }
    SkipSpace();
    if (m_text.substr(m_pos, 2) != "{{")
        return false;
    m_pos += 2;
    SkipSpace();
    if (!ParseQuoted(test.text))
        return false;
    if (!AtEnd() && m_text[m_pos] == '*') {
        test.prefix = true;
        ++m_pos;
    }
    return true;
}

bool CQuery::ParseQuoted(std::string& out)
{
    if (AtEnd() || m_text[m_pos] != '"')
        return false;
    size_t close = m_text.find('"', m_pos + 1);
    if (close == std::string_view::npos)
        return false;
    out.assign(m_text.substr(m_pos + 1, close - m_pos - 1));
    m_pos = close + 1;
    return true;
}

// "and" between tests: at least one space before it, and a space, quote or star after it.
bool CQuery::ParseAnd()
{
    // Parse has already skipped the white space, so the space before the word is found by looking
    // back one byte. Four bytes must remain because the one after "and" is read below.
    if (m_pos == 0 || !IsSpace(m_text[m_pos - 1]) || m_text.size() - m_pos < 4)
        return false;
    for (size_t i = 0; i < 3; ++i)
        if (platform::system::LowerAscii(m_text[m_pos + i]) != "and"[i])
            return false;
    char after = m_text[m_pos + 3];
    if (!IsSpace(after) && after != '"' && after != '*')
        return false;
    m_pos += 3;
    SkipSpace();
    return true;
}

void CQuery::SkipSpace()
{
    while (!AtEnd() && IsSpace(m_text[m_pos]))
        ++m_pos;
}

} // namespace dbms
