#pragma once

// The objects behind the engines' handles, in one table for the whole process. A handle is a
// number handed out once: every engine draws from the same counter and a number is not given
// again while the process runs (short of the counter wrapping, and never while it is in use).
// So a stale handle, or one of another engine or of another kind, finds nothing instead of
// someone else's object. Engines whose handles are pointer types carry the number in the
// pointer's bits.

#include <cstdint>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <unordered_map>

namespace handles {

// What a handle stands for; the engine's own class derives from it.
class CHandleObject {
public:
    virtual ~CHandleObject() = default;
};

class CHandleTable {
public:
    using Handle = uint32_t;

    static CHandleTable& Instance();

    // Takes the object over; 0 (and the object is gone) only when memory runs out.
    [[nodiscard]] Handle Add(std::unique_ptr<CHandleObject> object);
    // Destroys the object behind the handle; false for a handle that stands for none.
    bool Remove(Handle handle);

    // The object behind the handle when it is exactly of class T, else null.
    template <typename T> T* Get(Handle handle) const
    {
        CHandleObject* object = Find(handle);
        return object != nullptr && typeid(*object) == typeid(T) ? static_cast<T*>(object)
                                                                 : nullptr;
    }

    // A pointer-typed handle for a number, and back; a pointer no number fits gives 0.
    template <typename Pointer> static Pointer ToPointer(Handle handle)
    {
        return reinterpret_cast<Pointer>(static_cast<uintptr_t>(handle));
    }
    static Handle FromPointer(const void* pointer);

private:
    CHandleObject* Find(Handle handle) const;

    mutable std::mutex m_lock;
    std::unordered_map<Handle, std::unique_ptr<CHandleObject>> m_objects;
    Handle m_next = 1;
};

} // namespace handles
