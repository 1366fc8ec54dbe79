/*
 * Carries one SQLite statement through repeated uses. A use is Start, the binds, then either
 * Execute or a run of Next with column reads between, which Finish can cut short. Bound text and
 * bytes are not copied, so the caller's memory must stay unchanged until the use is over.
 */
#include "dbms/CStatement.h"

#include <sqlite3.h>

namespace dbms {

CStatement::~CStatement()
{
    sqlite3_finalize(m_stmt);
}

bool CStatement::Prepare(sqlite3* db, const char* sql)
{
    // Finalizing a null handle does nothing, which is the case on a first Prepare.
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr) == SQLITE_OK
        && m_stmt != nullptr;
}

CStatement& CStatement::Start()
{
    // SQLite refuses to bind while a statement is in mid-run, so the reset comes first. A reset
    // keeps the old parameter values, hence the separate clear.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    return *this;
}

CStatement& CStatement::Bind(int index, int64_t value)
{
    sqlite3_bind_int64(m_stmt, index, value);
    return *this;
}

CStatement& CStatement::BindText(int index, std::string_view text)
{
    sqlite3_bind_text64(m_stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    return *this;
}

CStatement& CStatement::BindBytes(int index, std::string_view bytes)
{
    // A null pointer would bind NULL, which equals nothing; an empty blob must stay a blob.
    static const char kEmpty = 0;
    const char* data = bytes.empty() ? &kEmpty : bytes.data();
    sqlite3_bind_blob64(m_stmt, index, data, bytes.size(), SQLITE_STATIC);
    return *this;
}

bool CStatement::Next()
{
    return sqlite3_step(m_stmt) == SQLITE_ROW;
}

bool CStatement::Execute()
{
    int result = sqlite3_step(m_stmt);
    sqlite3_reset(m_stmt);
    return result == SQLITE_DONE || result == SQLITE_ROW;
}

void CStatement::Finish()
{
    sqlite3_reset(m_stmt);
}

int64_t CStatement::Int(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

// The view is SQLite's memory, valid only until the next step, reset or finalize. NULL and an
// empty blob both come back empty; IsNull tells them apart.
std::string_view CStatement::Bytes(int column) const
{
    const void* data = sqlite3_column_blob(m_stmt, column);
    int size = sqlite3_column_bytes(m_stmt, column);
    if (data == nullptr || size <= 0)
        return {};
    return std::string_view(static_cast<const char*>(data), static_cast<size_t>(size));
}

bool CStatement::IsNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

} // namespace dbms
