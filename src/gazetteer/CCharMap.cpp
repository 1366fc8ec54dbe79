/*
 * Turns a name into the form it is compared in, one byte at a time through a table of 256 entries.
 * The constructor fills the table, Load may overwrite it wholly or in part, and SetText followed
 * by GetMapped runs a name through it. Built-in entries also carry class bits at the top for plain
 * letters, digits, apostrophe and hyphen, which the mapping masks off.
 */
#include "gazetteer/CCharMap.h"

#include "platform/WinBase.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr uint32_t kLetterOrDigit = 0xA0000000;
constexpr uint32_t kApostrophe = 0xC0000000;
constexpr uint32_t kHyphen = 0x80000000;

uint32_t MappedByte(int b)
{
    if (b >= 'A' && b <= 'Z')
        return static_cast<uint32_t>(b - 'A' + 'a');
    // These capitals sit outside the main accented block: 0x8A goes to 0x9A and 0x8C to 0x9C.
    if (b == 0x8A || b == 0x8C)
        return static_cast<uint32_t>(b + 0x10);
    if (b == 0x9F)
        return 0xFF;
    // 0xD7 is the multiplication sign, which has no small form.
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7)
        return static_cast<uint32_t>(b + 0x20);
    return static_cast<uint32_t>(b);
}

uint32_t ClassBits(int b)
{
    if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))
        return kLetterOrDigit;
    if (b == '\'')
        return kApostrophe;
    if (b == '-')
        return kHyphen;
    return 0;
}

} // namespace

uint32_t CCharMap::BuiltInEntry(int byte)
{
    int b = byte & 0xFF;
    // The class sits above the low byte, so the two do not mix: 'A' gives 0xA0000061.
    return ClassBits(b) | MappedByte(b);
}

CCharMap::CCharMap()
    : m_table {}
{
    for (int b = 0; b < kEntries; ++b)
        m_table[static_cast<size_t>(b)] = BuiltInEntry(b);
}

BOOL CCharMap::Load(LPCSTR path)
{
    if (path == nullptr || *path == 0)
        return FALSE;
    std::FILE* file = std::fopen(platform::ResolvePath(path).c_str(), "rb");
    if (file == nullptr)
        return FALSE;
    unsigned char bytes[kEntries * 4];
    size_t got = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    return LoadBytes(bytes, got);
}

BOOL CCharMap::LoadBytes(const unsigned char* bytes, size_t size)
{
    size_t count = std::min<size_t>(size, kEntries * 4);
    for (size_t i = 0; i < count; ++i) {
        uint32_t& entry = m_table[i / 4];
        int shift = static_cast<int>(i % 4) * 8;
        // Byte 5 of the file replaces bits 8 to 15 of entry 1 and leaves the rest.
        entry = (entry & ~(0xFFu << shift)) | (static_cast<uint32_t>(bytes[i]) << shift);
    }
    return count == kEntries * 4 ? TRUE : FALSE;
}

BOOL CCharMap::SetText(const CString& text)
{
    m_text = text;
    return TRUE;
}

BOOL CCharMap::GetMapped(CString& out) const
{
    out = m_text;
    int length = out.GetLength();
    LPSTR bytes = out.GetBuffer(length);
    for (int i = 0; i < length; ++i)
        bytes[i] = static_cast<char>(m_table[static_cast<unsigned char>(bytes[i])] & 0xFF);
    out.ReleaseBuffer(length); // a map may turn a byte into 0; the length stays
    return TRUE;
}
