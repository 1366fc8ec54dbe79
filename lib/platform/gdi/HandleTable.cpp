/*
 * Owns the GDI objects and hands out opaque handles made of a slot index and a generation. Add
 * reuses a freed slot if there is one; Find and Remove decode the handle under the same mutex.
 * Remove advances the slot's generation, so old handles stop matching once the slot is reused.
 */
#include "platform/gdi/HandleTable.h"

#include <cstdint>

namespace platform::gdi {

namespace {
// Slot index in the low 32 bits (plus one, so no handle is null), generation above.
uintptr_t Encode(size_t index, uint32_t generation)
{
    // Index 2 with generation 1 gives 0x100000003.
    return (static_cast<uintptr_t>(generation) << 32) | static_cast<uintptr_t>(index + 1);
}
} // namespace

HandleTable& HandleTable::Instance()
{
    static HandleTable table;
    return table;
}

void* HandleTable::Add(std::unique_ptr<GdiObject> object)
{
    std::lock_guard lock(m_mutex);
    size_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = m_slots.size();
        m_slots.emplace_back();
    }
    m_slots[index].object = std::move(object);
    return reinterpret_cast<void*>(Encode(index, m_slots[index].generation));
}

// Takes no lock itself, so the caller must hold m_mutex.
bool HandleTable::Decode(const void* handle, size_t& index) const
{
    const auto value = reinterpret_cast<uintptr_t>(handle);
    const uintptr_t low = value & 0xffffffffu;
    if (low == 0 || low > m_slots.size())
        return false;
    index = low - 1;
    return m_slots[index].generation == static_cast<uint32_t>(value >> 32)
        && m_slots[index].object != nullptr;
}

GdiObject* HandleTable::Find(const void* handle) const
{
    std::lock_guard lock(m_mutex);
    size_t index;
    // The table keeps ownership; the pointer is good only until the object is removed.
    return Decode(handle, index) ? m_slots[index].object.get() : nullptr;
}

std::unique_ptr<GdiObject> HandleTable::Remove(const void* handle)
{
    std::lock_guard lock(m_mutex);
    size_t index;
    if (!Decode(handle, index))
        return nullptr;
    Slot& slot = m_slots[index];
    std::unique_ptr<GdiObject> object = std::move(slot.object);
    // Generation 0 is never handed out, so wrap-around skips it.
    if (++slot.generation == 0)
        slot.generation = 1;
    m_free.push_back(static_cast<uint32_t>(index));
    // The caller receives the object, so its destructor runs outside the lock.
    return object;
}

} // namespace platform::gdi
