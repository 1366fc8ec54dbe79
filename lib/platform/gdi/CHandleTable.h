#pragma once

// Handles are slot numbers with a generation, so a handle of a deleted object never finds the
// object that reused its slot.

#include "platform/gdi/CGdiObject.h"

#include <array>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::gdi {

class CHandleTable {
public:
    static CHandleTable& Instance();

    [[nodiscard]] void* Add(std::unique_ptr<CGdiObject> object);
    CGdiObject* Find(const void* handle) const;
    // Removes and returns the object; null for an unknown handle.
    std::unique_ptr<CGdiObject> Remove(const void* handle);
    // The objects made and not yet deleted, by kind (stock objects left out). The table is
    // never freed, so the leak checker cannot see into it: this is how a leak shows.
    std::array<size_t, kObjectKinds> LiveCounts() const;

    template <class T> T* FindAs(const void* handle, ObjectKind kind) const
    {
        CGdiObject* object = Find(handle);
        return object && object->Kind() == kind ? static_cast<T*>(object) : nullptr;
    }

private:
    struct Slot {
        std::unique_ptr<CGdiObject> object;
        uint32_t generation = 1;
    };
    bool Decode(const void* handle, size_t& index) const;

    mutable std::mutex m_mutex;
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
};

// Shorthands for the API functions.
template <class T> T* Lookup(const void* handle, ObjectKind kind)
{
    return CHandleTable::Instance().FindAs<T>(handle, kind);
}

} // namespace platform::gdi
