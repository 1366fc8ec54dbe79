#pragma once

// The entries of one ".lst" file (feature, country or continent codes), in file order. Each
// line holds a code and a name; the list owns its entries.

#include "framework/CObArray.h"
#include "framework/CString.h"

#include <cstdio>

class CCodeEntry;

class CCodeList : public CObArray {
    DECLARE_DYNAMIC(CCodeList)

public:
    // A line is read into a buffer of this size, so longer lines continue as further entries.
    static constexpr int kLineBuffer = 259;

    CCodeList() = default;
    CCodeList(const CCodeList&) = delete;
    CCodeList& operator=(const CCodeList&) = delete;
    ~CCodeList() override;

    // False, leaving the list empty, when the file cannot be opened.
    BOOL Load(LPCSTR path);
    void Clear();

    int GetCount() const { return GetSize(); }
    CString GetName(int index) const;
    CString GetCode(int index) const;
    // The name of the first entry whose code matches, ignoring ASCII letter case.
    CString Lookup(LPCSTR code) const;

    // Appends the entries of an open text file, line by line as Load does.
    void ReadLines(std::FILE* file);
    // Appends the entry one line gives, if it gives one.
    void AddLine(const char* line);

private:
    const CCodeEntry* Entry(int index) const;
};
