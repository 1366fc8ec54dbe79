#pragma once

// The character map place names are compared through: byte b of a name becomes the low byte of
// entry b. The built-in table lowers Windows-1252 letters; a data set's "wordlist.map" may
// replace it, for instance to fold accented letters to plain ones.

#include "framework/CString.h"

#include <array>
#include <cstdint>

class CCharMap {
public:
    static constexpr int kEntries = 256;

    CCharMap();

    // Reads up to 256 little-endian 32-bit entries over the table; true only when all 256
    // were there. Whatever was read stays, even from a short file.
    BOOL Load(LPCSTR path);
    BOOL SetText(const CString& text);
    BOOL GetMapped(CString& out) const;

    uint32_t GetEntry(int byte) const { return m_table[static_cast<size_t>(byte & 0xFF)]; }
    // The entry of the built-in table for byte.
    static uint32_t BuiltInEntry(int byte);

    // Replaces the table from raw file bytes, as Load does.
    BOOL LoadBytes(const unsigned char* bytes, size_t size);

private:
    std::array<uint32_t, kEntries> m_table;
    CString m_text;
};
