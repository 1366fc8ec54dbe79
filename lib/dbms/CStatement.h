#pragma once

// A prepared statement that lives as long as its document: prepared once, then bound, stepped
// and reset for every use, so a lookup never pays for parsing SQL again. Every value reaches
// SQL through a parameter.

#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace dbms {

class CStatement {
public:
    CStatement() = default;
    CStatement(const CStatement&) = delete;
    CStatement& operator=(const CStatement&) = delete;
    ~CStatement();

    [[nodiscard]] bool Prepare(sqlite3* db, const char* sql);

    // Starts a new use: the previous one is reset and its parameters cleared.
    CStatement& Start();
    CStatement& Bind(int index, int64_t value);
    // For names and marks, which are ASCII.
    CStatement& BindText(int index, std::string_view text);
    // Bound as a blob, so bytes compare as bytes whatever the text encoding.
    CStatement& BindBytes(int index, std::string_view bytes);
    // True while a row is available; an error ends the rows like their end does.
    bool Next();
    // Runs a statement that returns no rows (an insert); true when it succeeded.
    [[nodiscard]] bool Execute();
    // Ends the use early, releasing what the statement holds.
    void Finish();

    int64_t Int(int column) const;
    std::string_view Bytes(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace dbms
