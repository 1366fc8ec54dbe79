#pragma once

// The query language of the content database, parsed into tests before anything touches SQL.
//
//   query := test { "and" test }
//   test  := field "{{" text [ "*" ]
//   field := "*"                      any word of a text field
//          | '"<' name '>"'           an item of the named field
//   text  := '"' any bytes but '"' '"'
//
// A field test is true when an item of the field equals the text (or, with the trailing "*",
// begins with it). A word test folds its text into words (see Fold.h) and is true when the
// record's text fields hold every one of them, the last taken as a prefix when "*" follows.
// White space separates tokens; "and" is matched without regard to letter case.

#include <string>
#include <string_view>
#include <vector>

namespace dbms {

struct QueryTest {
    bool anyWord = false; // "*" instead of a field name
    std::string fieldName; // without the angle brackets
    std::string text; // as written between the quotes
    bool prefix = false;
};

class CQuery {
public:
    // More tests than this make the query fail rather than run for seconds.
    static constexpr size_t kMaxTests = 64;

    // False for anything that is not a whole, well-formed query; tests are then empty.
    [[nodiscard]] bool Parse(std::string_view text);

    const std::vector<QueryTest>& Tests() const { return m_tests; }

private:
    bool ParseTest(QueryTest& test);
    bool ParseQuoted(std::string& out);
    bool ParseAnd();
    void SkipSpace();
    bool AtEnd() const { return m_pos >= m_text.size(); }

    std::string_view m_text;
    size_t m_pos = 0;
    std::vector<QueryTest> m_tests;
};

} // namespace dbms
