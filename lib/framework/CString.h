#pragma once

// A single-byte (Windows-1252) string with value semantics. It converts to LPCSTR so it can be
// handed straight to the platform API, and GetBuffer/ReleaseBuffer let a C-style function write
// into it. A CString is never passed through "..." itself: cast it to LPCSTR for Format.

#include "platform/Win32Types.h"

#include <compare>
#include <concepts>
#include <cstdarg>
#include <string>
#include <utility>

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    // nullptr gives an empty string.
    CString(LPCSTR psz);
    CString(LPCSTR pch, int nLength);
    CString(char ch, int nRepeat = 1);
    ~CString() = default;

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCSTR psz);
    CString& operator=(char ch);

    CString& operator+=(const CString& s);
    CString& operator+=(LPCSTR psz);
    CString& operator+=(char ch);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    BOOL IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    // Reads outside the string give '\0'; writes outside it are ignored.
    char GetAt(int nIndex) const;
    // Any integer type indexes, so s[i] with a size_t is not ambiguous with the LPCSTR
    // conversion; an index that does not fit an int reads as '\0' like any outside one.
    template <std::integral Index> char operator[](Index nIndex) const
    {
        return std::in_range<int>(nIndex) ? GetAt(static_cast<int>(nIndex)) : '\0';
    }
    void SetAt(int nIndex, char ch);

    operator LPCSTR() const { return m_text.c_str(); }

    // Byte-wise comparisons (unsigned); CompareNoCase folds letter case as lstrcmpi does.
    int Compare(LPCSTR psz) const;
    int CompareNoCase(LPCSTR psz) const;
    int Collate(LPCSTR psz) const;

    // Out-of-range positions and counts are clamped to the string.
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCSTR pszCharSet) const;
    CString SpanExcluding(LPCSTR pszCharSet) const;

    void MakeUpper();
    void MakeLower();
    void MakeReverse();

    int Replace(char chOld, char chNew);
    int Replace(LPCSTR pszOld, LPCSTR pszNew);
    int Remove(char ch);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, LPCSTR psz);
    int Delete(int nIndex, int nCount = 1);

    void TrimLeft();
    void TrimLeft(char chTarget);
    void TrimLeft(LPCSTR pszTargets);
    void TrimRight();
    void TrimRight(char chTarget);
    void TrimRight(LPCSTR pszTargets);

    // Positions from 0; -1 when not found or when nStart lies beyond the string.
    int Find(char ch, int nStart = 0) const;
    int Find(LPCSTR pszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCSTR pszCharSet) const;

    void Format(LPCSTR pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(LPCSTR pszFormat, va_list args);
    // The format text is string resource nFormatID (empty when there is none).
    void Format(UINT nFormatID, ...);

    // String resource nID from the resource module, else the program; FALSE (and an empty
    // string) when neither has it.
    BOOL LoadString(UINT nID);

    // A writable buffer of at least nMinBufLength characters plus the terminator. Until
    // ReleaseBuffer the length is the buffer's, not the text's.
    LPSTR GetBuffer(int nMinBufLength);
    // -1 takes the length up to the first '\0'.
    void ReleaseBuffer(int nNewLength = -1);
    LPSTR GetBufferSetLength(int nNewLength);
    void FreeExtra() { m_text.shrink_to_fit(); }

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCSTR b);
    friend CString operator+(LPCSTR a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b)
    {
        return a.Compare(b) <=> 0;
    }
    friend std::strong_ordering operator<=>(const CString& a, LPCSTR b)
    {
        return a.Compare(b) <=> 0;
    }

private:
    // The bytes of the text; may hold a '\0' only while a buffer is out.
    std::string m_text;
};
