/*
 * Parses accelerator resources, owns the resulting tables and matches key messages against them. A
 * handle is the address of a table held in a static registry, and Create, FromHandle and Destroy
 * all work on that list without a lock.
 */
#include "platform/resource/CAcceleratorTable.h"

#include "platform/WinUser.h"

#include <algorithm>
#include <memory>

namespace platform::resource {

namespace {

constexpr BYTE kLastEntry = 0x80;
constexpr size_t kEntrySize = 8;

std::vector<std::unique_ptr<CAcceleratorTable>>& Registry()
{
    static std::vector<std::unique_ptr<CAcceleratorTable>> tables;
    return tables;
}

WORD Read16(const unsigned char* p)
{
    // Built byte by byte, so neither alignment nor the machine's byte order matters: 0x34 0x12
    // gives 0x1234.
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

} // namespace

HACCEL CAcceleratorTable::Create(std::vector<ACCEL> entries)
{
    if (entries.empty())
        return nullptr;
    auto table = std::unique_ptr<CAcceleratorTable>(new CAcceleratorTable(std::move(entries)));
    // Taken before the move, which empties `table`. The registry holds pointers, so its growth
    // never changes a handle.
    auto* handle = reinterpret_cast<HACCEL>(table.get());
    Registry().push_back(std::move(table));
    return handle;
}

CAcceleratorTable* CAcceleratorTable::FromHandle(HACCEL handle)
{
    // The handle is only compared, never dereferenced, so a stale or foreign value simply finds
    // nothing.
    for (const auto& t : Registry()) {
        if (reinterpret_cast<HACCEL>(t.get()) == handle)
            return t.get();
    }
    return nullptr;
}

bool CAcceleratorTable::Destroy(HACCEL handle)
{
    auto& tables = Registry();
    const auto it = std::find_if(tables.begin(), tables.end(),
        [&](const auto& t) { return reinterpret_cast<HACCEL>(t.get()) == handle; });
    if (it == tables.end())
        return false;
    tables.erase(it);
    return true;
}

std::vector<ACCEL> CAcceleratorTable::Parse(const unsigned char* data, size_t size)
{
    std::vector<ACCEL> entries;
    // `pos` advances only past a complete entry, so size - pos cannot wrap; 20 bytes give two
    // entries at most and the last 4 are ignored.
    for (size_t pos = 0; data && size - pos >= kEntrySize; pos += kEntrySize) {
        const WORD flags = Read16(data + pos);
        // The end marker is stripped, so a stored 0x81 becomes 0x01, plain FVIRTKEY.
        entries.push_back({ static_cast<BYTE>(flags & ~kLastEntry), Read16(data + pos + 2),
            Read16(data + pos + 4) });
        if (flags & kLastEntry)
            break;
    }
    return entries;
}

int CAcceleratorTable::Match(UINT message, WPARAM key, bool shift, bool control, bool alt) const
{
    const bool keyMessage = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const bool charMessage = message == WM_CHAR || message == WM_SYSCHAR;
    // The first matching entry wins, so table order matters.
    for (const ACCEL& a : m_entries) {
        if (a.key != key)
            continue;
        if (a.fVirt & FVIRTKEY) {
            // Modifiers must agree exactly: an entry for Ctrl alone does not match while Shift is
            // down too.
            if (keyMessage && shift == bool(a.fVirt & FSHIFT) && control == bool(a.fVirt & FCONTROL)
                && alt == bool(a.fVirt & FALT))
                return a.cmd;
        } else if (charMessage && alt == bool(a.fVirt & FALT)) {
            return a.cmd; // a character already carries its Shift and Ctrl
        }
    }
    return -1;
}

} // namespace platform::resource
