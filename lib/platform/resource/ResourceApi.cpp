// Resource lookups over the compiled tables: the program's, registered by the table it links,
// and a resource library's, found through its exported table function.

#include "platform/WinBase.h"
#include "platform/resource/ResourceTable.h"
#include "platform/resource/WinResource.h"

#include <algorithm>
#include <cstring>

using platform::resource::ResourceEntry;
using platform::resource::ResourceKey;
using platform::resource::ResourceTable;

namespace {

constinit const ResourceTable* s_programTable = nullptr;
constinit HMODULE s_resourceHandle = nullptr;

constexpr size_t kMaxNameLength = 255;

bool IsProgram(HMODULE module)
{
    return !module || module == GetModuleHandle(nullptr);
}

const ResourceTable* TableOf(HMODULE module)
{
    if (IsProgram(module))
        return s_programTable;
    // Through void (*)(), the one function type every function pointer may be cast through.
    const auto fn
        = reinterpret_cast<platform::resource::ResourceTableFunction>(reinterpret_cast<void (*)()>(
            GetProcAddress(module, platform::resource::kResourceTableSymbol)));
    const ResourceTable* table = fn ? fn() : nullptr;
    // A library built by another version of the compiler is not read at all.
    return table && table->magic == platform::resource::kResourceTableMagic ? table : nullptr;
}

// The lookup key of a type or name argument, upper-cased into `buffer` when it is a string;
// false for a string too long to be any resource's name.
bool KeyOf(LPCSTR arg, ResourceKey& key, char (&buffer)[kMaxNameLength + 1])
{
    if (IS_INTRESOURCE(arg)) {
        key = { static_cast<uint16_t>(reinterpret_cast<uintptr_t>(arg)), nullptr };
        return key.id != 0;
    }
    if (arg[0] == '#') {
        unsigned long v = 0;
        const char* p = arg + 1;
        for (; *p >= '0' && *p <= '9' && v <= 0xFFFF; ++p)
            v = v * 10 + static_cast<unsigned long>(*p - '0');
        if (*p == '\0' && p != arg + 1 && v >= 1 && v <= 0xFFFF) {
            key = { static_cast<uint16_t>(v), nullptr };
            return true;
        }
    }
    const size_t n = std::strlen(arg);
    if (n == 0 || n > kMaxNameLength)
        return false;
    for (size_t i = 0; i <= n; ++i)
        buffer[i] = (arg[i] >= 'a' && arg[i] <= 'z') ? static_cast<char>(arg[i] - 32) : arg[i];
    key = { 0, buffer };
    return true;
}

const ResourceEntry* Find(
    const ResourceTable& table, const ResourceKey& type, const ResourceKey& name)
{
    const ResourceEntry* begin = table.entries;
    const ResourceEntry* end = table.entries + table.count;
    const ResourceEntry* it = std::lower_bound(begin, end, 0, [&](const ResourceEntry& e, int) {
        return platform::resource::CompareEntries(e.type, e.name, type, name) < 0;
    });
    if (it == end || platform::resource::CompareEntries(it->type, it->name, type, name) != 0)
        return nullptr;
    return it;
}

// The entry `resource` stands for when it belongs to `module`'s table and its data lies in it.
const ResourceEntry* EntryOf(HMODULE module, HRSRC resource, const ResourceTable*& table)
{
    table = TableOf(module);
    if (!table || !resource)
        return nullptr;
    const auto p = reinterpret_cast<uintptr_t>(resource);
    const auto first = reinterpret_cast<uintptr_t>(table->entries);
    if (p < first || p >= first + table->count * sizeof(ResourceEntry)
        || (p - first) % sizeof(ResourceEntry) != 0)
        return nullptr;
    const auto* e = reinterpret_cast<const ResourceEntry*>(resource);
    if (e->offset > table->dataSize || e->size > table->dataSize - e->offset)
        return nullptr;
    return e;
}

} // namespace

namespace platform::resource {

void RegisterProgramResources(const ResourceTable* table)
{
    s_programTable = table;
}

void SetResourceHandle(HMODULE module)
{
    s_resourceHandle = module;
}

HMODULE GetResourceHandle()
{
    return s_resourceHandle;
}

size_t ResourceExtent(const void* p)
{
    const auto at = reinterpret_cast<uintptr_t>(p);
    for (const ResourceTable* table :
        { s_programTable, s_resourceHandle ? TableOf(s_resourceHandle) : nullptr }) {
        if (!table)
            continue;
        for (uint32_t i = 0; i < table->count; ++i) {
            const ResourceEntry& e = table->entries[i];
            const auto begin = reinterpret_cast<uintptr_t>(table->data) + e.offset;
            if (at >= begin && at < begin + e.size && e.offset <= table->dataSize
                && e.size <= table->dataSize - e.offset)
                return begin + e.size - at;
        }
    }
    return 0;
}

HMODULE FindResourceHandle(LPCSTR name, LPCSTR type)
{
    if (s_resourceHandle && FindResource(s_resourceHandle, name, type))
        return s_resourceHandle;
    return GetModuleHandle(nullptr);
}

} // namespace platform::resource

HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type)
{
    char nameBuffer[kMaxNameLength + 1];
    char typeBuffer[kMaxNameLength + 1];
    ResourceKey nameKey {};
    ResourceKey typeKey {};
    const ResourceTable* table = TableOf(module);
    if (!table || !name || !type || !KeyOf(type, typeKey, typeBuffer)) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    const ResourceEntry* e
        = KeyOf(name, nameKey, nameBuffer) ? Find(*table, typeKey, nameKey) : nullptr;
    if (!e) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(e));
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource)
{
    const ResourceTable* table = nullptr;
    const ResourceEntry* e = EntryOf(module, resource, table);
    if (!e) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HGLOBAL>(const_cast<unsigned char*>(table->data + e->offset));
}

LPVOID LockResource(HGLOBAL data)
{
    return data;
}

DWORD SizeofResource(HMODULE module, HRSRC resource)
{
    const ResourceTable* table = nullptr;
    const ResourceEntry* e = EntryOf(module, resource, table);
    return e ? e->size : 0;
}

BOOL FreeResource(HGLOBAL)
{
    return FALSE; // resources live as long as their module; nothing to free
}
