/*
 * Edits, compares and searches a byte string held in one std::string, with int positions and C
 * strings at the interface. Left, Right and the one-argument Mid end in the two-argument Mid,
 * which does the clamping; trimming and character-set searches rest on InSet, and the three
 * comparison methods reduce their result with Sign. Editing methods change the object itself,
 * while the substring methods and operator+ build new ones. GetBuffer hands out the storage
 * directly, and ReleaseBuffer has to follow before the length describes the text again.
 */
#include "framework/CString.h"

#include "platform/WinBase.h"
#include "platform/WinUser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

size_t SafeLength(LPCSTR psz)
{
    return psz ? std::strlen(psz) : 0;
}

int Sign(int v)
{
    // C comparison functions promise only the sign of their result, so it is reduced to -1, 0 or
    // 1: -7 gives 0 - 1 = -1.
    return (v > 0) - (v < 0);
}

bool InSet(char ch, LPCSTR pszSet)
{
    // strchr also finds the terminator of the set, so '\0' is ruled out first; otherwise an
    // embedded '\0' would belong to every set. A null set has no members.
    return pszSet && ch != '\0' && std::strchr(pszSet, ch) != nullptr;
}

} // namespace

CString::CString(LPCSTR psz)
    : m_text(psz ? psz : "")
{
}

CString::CString(LPCSTR pch, int nLength)
{
    // Takes exactly nLength bytes, so pch needs no terminator and a '\0' in the range is kept. A
    // null pch or a count below 1 leaves the string empty.
    if (pch && nLength > 0)
        m_text.assign(pch, static_cast<size_t>(nLength));
}

CString::CString(char ch, int nRepeat)
{
    if (nRepeat > 0)
        m_text.assign(static_cast<size_t>(nRepeat), ch);
}

CString& CString::operator=(LPCSTR psz)
{
    // psz may point into this string, so build the new text before replacing the old one.
    m_text = std::string(psz ? psz : "");
    return *this;
}

CString& CString::operator=(char ch)
{
    m_text.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& s)
{
    m_text += s.m_text;
    return *this;
}

CString& CString::operator+=(LPCSTR psz)
{
    // The temporary copy keeps the added bytes intact even if psz points into this string and
    // appending moves its storage.
    if (psz)
        m_text.append(std::string(psz));
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_text += ch;
    return *this;
}

char CString::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetLength() ? m_text[static_cast<size_t>(nIndex)] : '\0';
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex >= 0 && nIndex < GetLength())
        m_text[static_cast<size_t>(nIndex)] = ch;
}

int CString::Compare(LPCSTR psz) const
{
    // strcmp stops at the first '\0', so bytes behind one do not count; a null psz compares as
    // empty text.
    return Sign(std::strcmp(m_text.c_str(), psz ? psz : ""));
}

int CString::CompareNoCase(LPCSTR psz) const
{
    return Sign(::lstrcmpi(m_text.c_str(), psz));
}

int CString::Collate(LPCSTR psz) const
{
    // strcoll follows the C library's current LC_COLLATE setting, so the order can differ from
    // that of Compare.
    return Sign(std::strcoll(m_text.c_str(), psz ? psz : ""));
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    // The start is clamped first because the limit for the count depends on it: Mid(3, 10) on
    // "hello" keeps start 3, cuts the count to 5 - 3 = 2 and gives "lo".
    const int len = GetLength();
    nFirst = std::clamp(nFirst, 0, len);
    nCount = std::clamp(nCount, 0, len - nFirst);
    return CString(m_text.data() + nFirst, nCount);
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
    nCount = std::clamp(nCount, 0, GetLength());
    return Mid(GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(LPCSTR pszCharSet) const
{
    size_t n = 0;
    while (n < m_text.size() && InSet(m_text[n], pszCharSet))
        ++n;
    return CString(m_text.data(), static_cast<int>(n));
}

CString CString::SpanExcluding(LPCSTR pszCharSet) const
{
    size_t n = 0;
    // InSet is false for '\0', so without the separate test the span would run on past one. A null
    // set excludes nothing.
    while (n < m_text.size() && m_text[n] != '\0' && !InSet(m_text[n], pszCharSet))
        ++n;
    return CString(m_text.data(), static_cast<int>(n));
}

void CString::MakeUpper()
{
    // The platform maps runs up to a '\0'; a string may hold several.
    for (size_t i = 0; i < m_text.size(); i += std::strlen(m_text.c_str() + i) + 1)
        ::CharUpper(m_text.data() + i);
}

void CString::MakeLower()
{
    // Each step jumps over one run and its '\0': with "ab", '\0', "cd" the runs start at 0 and 3,
    // and the next i, 6, ends the loop.
    for (size_t i = 0; i < m_text.size(); i += std::strlen(m_text.c_str() + i) + 1)
        ::CharLower(m_text.data() + i);
}

void CString::MakeReverse()
{
    std::reverse(m_text.begin(), m_text.end());
}

int CString::Replace(char chOld, char chNew)
{
    int count = 0;
    for (char& ch : m_text) {
        if (ch == chOld) {
            ch = chNew;
            ++count;
        }
    }
    return count;
}

int CString::Replace(LPCSTR pszOld, LPCSTR pszNew)
{
    // An empty pattern would match without ever moving start forward, so it has to leave here.
    const size_t oldLen = SafeLength(pszOld);
    if (oldLen == 0)
        return 0;
    const std::string from(pszOld), to(pszNew ? pszNew : "");
    std::string out;
    int count = 0;
    size_t start = 0;
    // The search goes on behind the match in the old text, so matches do not overlap and inserted
    // text is not searched again: "aa" to "b" in "aaa" gives "ba" and a count of 1.
    for (size_t hit; (hit = m_text.find(from, start)) != std::string::npos; start = hit + oldLen) {
        out.append(m_text, start, hit - start).append(to);
        ++count;
    }
    out.append(m_text, start, std::string::npos);
    m_text.swap(out);
    return count;
}

int CString::Remove(char ch)
{
    // std::remove only moves the kept bytes forward and returns their new end. The count is taken
    // before erase shortens the text: removing 'a' from "banana" leaves "bnn" and returns 3.
    const auto end = std::remove(m_text.begin(), m_text.end(), ch);
    const int count = static_cast<int>(m_text.end() - end);
    m_text.erase(end, m_text.end());
    return count;
}

int CString::Insert(int nIndex, char ch)
{
    // An index outside the text inserts at the nearer end; the return value is the new length.
    nIndex = std::clamp(nIndex, 0, GetLength());
    m_text.insert(static_cast<size_t>(nIndex), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, LPCSTR psz)
{
    nIndex = std::clamp(nIndex, 0, GetLength());
    m_text.insert(static_cast<size_t>(nIndex), std::string(psz ? psz : ""));
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    // erase stops at the end of the text, so Delete(4, 10) on "abcdef" leaves "abcd" and returns
    // 4. An index outside the text changes nothing.
    if (nIndex >= 0 && nIndex < GetLength() && nCount > 0)
        m_text.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
    return GetLength();
}

void CString::TrimLeft()
{
    TrimLeft(" \t\r\n\v\f");
}

void CString::TrimLeft(char chTarget)
{
    // A '\0' target makes an empty set, so nothing is trimmed.
    const char set[2] = { chTarget, '\0' };
    TrimLeft(set);
}

void CString::TrimLeft(LPCSTR pszTargets)
{
    size_t n = 0;
    while (n < m_text.size() && InSet(m_text[n], pszTargets))
        ++n;
    m_text.erase(0, n);
}

void CString::TrimRight()
{
    TrimRight(" \t\r\n\v\f");
}

void CString::TrimRight(char chTarget)
{
    const char set[2] = { chTarget, '\0' };
    TrimRight(set);
}

void CString::TrimRight(LPCSTR pszTargets)
{
    size_t n = m_text.size();
    while (n > 0 && InSet(m_text[n - 1], pszTargets))
        --n;
    m_text.resize(n);
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    if (nStart >= GetLength())
        return -1;
    const size_t hit = m_text.find(ch, static_cast<size_t>(nStart));
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::Find(LPCSTR pszSub, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    // Unlike the char overload, a start equal to the length is allowed, because empty text can be
    // found there: Find("", 3) on "abc" is 3.
    if (nStart > GetLength())
        return -1;
    const size_t hit = m_text.find(pszSub ? pszSub : "", static_cast<size_t>(nStart));
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::ReverseFind(char ch) const
{
    const size_t hit = m_text.rfind(ch);
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::FindOneOf(LPCSTR pszCharSet) const
{
    for (size_t i = 0; i < m_text.size(); ++i) {
        if (InSet(m_text[i], pszCharSet))
            return static_cast<int>(i);
    }
    return -1;
}

void CString::Format(LPCSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(LPCSTR pszFormat, va_list args)
{
    if (!pszFormat) {
        m_text.clear();
        return;
    }
    // Measuring consumes an argument list, so it works on a copy and leaves args fresh for the
    // second pass.
    va_list probe;
    va_copy(probe, args);
    const int needed = std::vsnprintf(nullptr, 0, pszFormat, probe);
    va_end(probe);
    if (needed < 0) {
        m_text.clear();
        return;
    }
    // The arguments may point into this string, so format into a new buffer.
    std::string out(static_cast<size_t>(needed), '\0');
    // The extra byte is the terminator that std::string keeps behind its characters: "%d" with
    // 1234 needs 4 characters, and 5 bytes are written.
    std::vsnprintf(out.data(), out.size() + 1, pszFormat, args);
    m_text.swap(out);
}

LPSTR CString::GetBuffer(int nMinBufLength)
{
    // The storage grows by raising the length, so GetBuffer(256) on "abc" makes GetLength 256
    // until ReleaseBuffer() cuts it back to 3. A smaller request does not shorten the text. The
    // pointer is good only until the string is next changed.
    if (nMinBufLength > GetLength())
        m_text.resize(static_cast<size_t>(nMinBufLength), '\0');
    return m_text.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    // This can only shorten: a length above the buffer's is cut to it, so no bytes the caller
    // never had are exposed.
    if (nNewLength < 0)
        nNewLength = static_cast<int>(std::strlen(m_text.c_str()));
    m_text.resize(static_cast<size_t>(std::min(nNewLength, GetLength())));
}

LPSTR CString::GetBufferSetLength(int nNewLength)
{
    m_text.resize(static_cast<size_t>(std::max(nNewLength, 0)), '\0');
    return m_text.data();
}

CString operator+(const CString& a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, LPCSTR b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(LPCSTR a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, char b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(char a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
