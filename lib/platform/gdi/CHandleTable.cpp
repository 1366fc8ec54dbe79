#include "platform/gdi/CHandleTable.h"

#include <cstdint>

namespace platform::gdi {

namespace {

// Handles fit in 32 bits, as the documented ones do, so a handle kept in a DWORD or passed
// through a message's halves still works: the slot (plus one, so no handle is null) in the
// low 20 bits, a 12-bit generation above.
constexpr int kIndexBits = 20;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr uint32_t kGenerationMask = 0xFFF;

uintptr_t Encode(size_t index, uint32_t generation)
{
    return (static_cast<uintptr_t>(generation) << kIndexBits) | static_cast<uintptr_t>(index + 1);
}

} // namespace

CHandleTable& CHandleTable::Instance()
{
    // Never destroyed: objects with static storage (an application object holding its fonts)
    // delete their GDI objects during exit, after a function-local table would be gone.
    static CHandleTable* table = new CHandleTable;
    return *table;
}

void* CHandleTable::Add(std::unique_ptr<CGdiObject> object)
{
    if (!object)
        return nullptr;
    std::lock_guard lock(m_mutex);
    size_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        if (m_slots.size() >= kIndexMask)
            return nullptr; // a million live objects: something leaks them
        index = m_slots.size();
        m_slots.emplace_back();
    }
    m_slots[index].object = std::move(object);
    return reinterpret_cast<void*>(Encode(index, m_slots[index].generation));
}

bool CHandleTable::Decode(const void* handle, size_t& index) const
{
    const auto value = reinterpret_cast<uintptr_t>(handle);
    if (value >> 32)
        return false;
    const uintptr_t low = value & kIndexMask;
    if (low == 0 || low > m_slots.size())
        return false;
    index = low - 1;
    return m_slots[index].generation == ((value >> kIndexBits) & kGenerationMask)
        && m_slots[index].object != nullptr;
}

CGdiObject* CHandleTable::Find(const void* handle) const
{
    std::lock_guard lock(m_mutex);
    size_t index;
    return Decode(handle, index) ? m_slots[index].object.get() : nullptr;
}

std::unique_ptr<CGdiObject> CHandleTable::Remove(const void* handle)
{
    std::lock_guard lock(m_mutex);
    size_t index;
    if (!Decode(handle, index))
        return nullptr;
    Slot& slot = m_slots[index];
    std::unique_ptr<CGdiObject> object = std::move(slot.object);
    // Generation 0 is never handed out, so wrap-around skips it.
    slot.generation = (slot.generation + 1) & kGenerationMask;
    if (slot.generation == 0)
        slot.generation = 1;
    m_free.push_back(static_cast<uint32_t>(index));
    return object;
}

std::array<size_t, kObjectKinds> CHandleTable::LiveCounts() const
{
    std::lock_guard lock(m_mutex);
    std::array<size_t, kObjectKinds> counts {};
    for (const Slot& slot : m_slots)
        if (slot.object && !slot.object->IsStock())
            ++counts[static_cast<size_t>(slot.object->Kind())];
    return counts;
}

} // namespace platform::gdi
