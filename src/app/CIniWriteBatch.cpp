/*
 * Holds a copy of the user's settings file that Write edits in memory and Commit puts on disk;
 * open batches are linked through m_outer, so they must end in the reverse order of their making.
 */
#include "app/CIniWriteBatch.h"

#include "app/IniFile.h"

namespace {

// One user-interface thread: the open batches form a stack.
CIniWriteBatch* g_current = nullptr;

} // namespace

CIniWriteBatch::CIniWriteBatch()
    : m_file(g_current ? g_current->m_file : platform::CProfileFile::Load(app::kUserIni))
    , m_outer(g_current)
{
    g_current = this;
}

CIniWriteBatch::~CIniWriteBatch()
{
    g_current = m_outer;
}

CIniWriteBatch* CIniWriteBatch::Current()
{
    return g_current;
}

bool CIniWriteBatch::Write(LPCSTR section, LPCSTR key, LPCSTR text)
{
    if (!section)
        return false;
    m_file.Write(section, key, text);
    return true;
}

bool CIniWriteBatch::Commit()
{
    if (m_outer)
        m_outer->m_file = m_file;
    return m_file.Save(app::kUserIni);
}
