/*
 * Reads a text file into a list of code and name pairs and finds names by code. Load empties the
 * list and sends the lines one by one through AddLine, which splits off the code and adds a heap
 * entry that the list owns. The getters go through Entry, which answers null for an index out of
 * range, and turn that into an empty string.
 */
#include "gazetteer/CCodeList.h"

#include "gazetteer/CCodeEntry.h"
#include "platform/WinBase.h"
#include "platform/system/AsciiCase.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

IMPLEMENT_DYNAMIC(CCodeList, CObArray)

namespace {

// The C library's white space in the "C" locale; bytes of 128 and above never count.
bool IsSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

} // namespace

CCodeList::~CCodeList()
{
    Clear();
}

void CCodeList::Clear()
{
    // The base array holds plain pointers, so the entries are deleted before it is emptied.
    for (int i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
}

BOOL CCodeList::Load(LPCSTR path)
{
    // Clearing comes first, so a load that fails leaves the list empty.
    Clear();
    if (path == nullptr)
        return FALSE;
    std::FILE* file = std::fopen(platform::ResolvePath(path).c_str(), "r");
    if (file == nullptr)
        return FALSE;
    ReadLines(file);
    std::fclose(file);
    return TRUE;
}

void CCodeList::ReadLines(std::FILE* file)
{
    char line[kLineBuffer];
    while (std::fgets(line, sizeof line, file) != nullptr)
        AddLine(line);
}

void CCodeList::AddLine(const char* line)
{
    // The line " ,AB  Big Lake " gives code AB and name Big Lake: leading blanks and commas are
    // dropped, and blanks inside the name stay.
    size_t end = std::strlen(line);
    while (end > 0 && IsSpace(line[end - 1]))
        --end;
    if (end == 0)
        return;
    size_t start = 0;
    while (start < end && (IsSpace(line[start]) || line[start] == ','))
        ++start;
    size_t codeEnd = start;
    while (codeEnd < end && !IsSpace(line[codeEnd]) && line[codeEnd] != ',')
        ++codeEnd;
    size_t nameStart = codeEnd;
    while (nameStart < end && IsSpace(line[nameStart]))
        ++nameStart;
    CString code(line + start, static_cast<int>(codeEnd - start));
    CString name(line + nameStart, static_cast<int>(end - nameStart));
    CCodeEntry* entry = new (std::nothrow) CCodeEntry(name, code);
    Add(entry);
}

const CCodeEntry* CCodeList::Entry(int index) const
{
    if (index < 0 || index >= GetSize())
        return nullptr;
    return static_cast<const CCodeEntry*>(GetAt(index));
}

CString CCodeList::GetName(int index) const
{
    const CCodeEntry* entry = Entry(index);
    return entry != nullptr ? entry->m_name : CString();
}

CString CCodeList::GetCode(int index) const
{
    const CCodeEntry* entry = Entry(index);
    return entry != nullptr ? entry->m_code : CString();
}

CString CCodeList::Lookup(LPCSTR code) const
{
    // Without this, an entry with an empty code, as a line of bare commas gives, would match.
    if (code == nullptr || *code == 0)
        return CString();
    for (int i = 0; i < GetSize(); ++i) {
        const CCodeEntry* entry = Entry(i);
        // The first match wins when a code appears twice.
        if (entry != nullptr && platform::system::EqualNoCaseAscii(LPCSTR(entry->m_code), code))
            return entry->m_name;
    }
    return CString();
}
