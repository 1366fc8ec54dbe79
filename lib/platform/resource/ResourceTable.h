#pragma once

// The compiled form of a resource script, shared by the resource compiler (which writes it as
// C++ source) and the platform's lookups (which read it). A table is plain constant data: a blob
// holding every resource's bytes and a sorted index into it. A program registers the table it
// links as its own module's resources; a resource library exports a function returning its
// table under kResourceTableSymbol. FORMAT.md beside this file describes each resource kind.

#include <cstddef>
#include <cstdint>

namespace platform::resource {

constexpr uint32_t kResourceTableMagic = 0x31435241; // "ARC1" little-endian
constexpr const char* kResourceTableSymbol = "AtlasResourceTable";

// A type or a name: a number (1..65535) when `text` is null, else an upper-case string.
struct ResourceKey {
    uint16_t id;
    const char* text;
};

struct ResourceEntry {
    ResourceKey type;
    ResourceKey name;
    uint32_t offset; // into ResourceTable::data, a multiple of 8
    uint32_t size;
};

struct ResourceTable {
    uint32_t magic;
    uint32_t count;
    const ResourceEntry* entries; // sorted by CompareEntries
    const unsigned char* data;
    size_t dataSize;
};

using ResourceTableFunction = const ResourceTable* (*)();

// Numbers sort before strings; strings compare bytewise (both sides are upper case already).
constexpr int CompareKeys(const ResourceKey& a, const ResourceKey& b)
{
    if (!a.text || !b.text) {
        if (a.text)
            return 1;
        if (b.text)
            return -1;
        return a.id < b.id ? -1 : (a.id > b.id ? 1 : 0);
    }
    const char* p = a.text;
    const char* q = b.text;
    for (; *p && *p == *q; ++p, ++q) { }
    const auto x = static_cast<unsigned char>(*p);
    const auto y = static_cast<unsigned char>(*q);
    return x < y ? -1 : (x > y ? 1 : 0);
}

constexpr int CompareEntries(const ResourceKey& typeA, const ResourceKey& nameA,
    const ResourceKey& typeB, const ResourceKey& nameB)
{
    const int t = CompareKeys(typeA, typeB);
    return t != 0 ? t : CompareKeys(nameA, nameB);
}

} // namespace platform::resource

namespace platform::resource {

// Called by the compiled script a program links, from a static initializer: the table becomes
// the resources of the program's own module.
void RegisterProgramResources(const ResourceTable* table);

} // namespace platform::resource
