#pragma once

// The few SQLite calls the side-by-side baseline makes. SQLite's header belongs to the engine
// library alone, so the benchmark declares what it uses itself and links the library; the
// values are SQLite's documented ones.

extern "C" {
struct sqlite3;
struct sqlite3_stmt;
int sqlite3_open(const char* filename, sqlite3** db);
int sqlite3_close(sqlite3* db);
int sqlite3_exec(sqlite3* db, const char* sql, int (*callback)(void*, int, char**, char**),
    void* arg, char** error);
int sqlite3_prepare_v2(
    sqlite3* db, const char* sql, int bytes, sqlite3_stmt** statement, const char** tail);
int sqlite3_bind_int64(sqlite3_stmt* statement, int index, long long value);
int sqlite3_bind_text(
    sqlite3_stmt* statement, int index, const char* text, int bytes, void (*destructor)(void*));
int sqlite3_step(sqlite3_stmt* statement);
int sqlite3_reset(sqlite3_stmt* statement);
int sqlite3_finalize(sqlite3_stmt* statement);
const unsigned char* sqlite3_column_text(sqlite3_stmt* statement, int column);
long long sqlite3_column_int64(sqlite3_stmt* statement, int column);
}

namespace sqlitecalls {
constexpr int kRow = 100;
constexpr int kDone = 101;
} // namespace sqlitecalls
