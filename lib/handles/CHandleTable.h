#pragma once

// The objects behind an engine's handles. A handle is a number handed out once: every engine's
// table draws from the same counter and a number is not given again while the process runs
// (short of the counter wrapping, and never while this table holds it). So a stale handle, or
// one of another engine or of another kind, finds nothing instead of someone else's object.
// Engines whose handles are pointer types carry the number in the pointer's bits.

#include <atomic>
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
    // Whether the engine's calls may come from several threads at once. An engine whose calls
    // all belong to one thread spares every lookup the lock.
    enum class Threads { One, Many };

    explicit CHandleTable(Threads threads);
    CHandleTable(const CHandleTable&) = delete;
    CHandleTable& operator=(const CHandleTable&) = delete;

    // Takes the object over; 0 (and the object is gone) only when memory runs out.
    [[nodiscard]] Handle Add(std::unique_ptr<CHandleObject> object);
    // Destroys the object behind the handle; false for a handle that stands for none.
    bool Remove(Handle handle);

    // The object behind the handle when it is exactly of class T, else null. Inline, as the
    // engines look a handle up in every call.
    template <typename T> T* Get(Handle handle) const
    {
        if (!m_locked)
            return Exactly<T>(Find(handle));
        std::lock_guard<std::mutex> guard(m_lock);
        return Exactly<T>(Find(handle));
    }

    // A pointer-typed handle for a number, and back; a pointer no number fits gives 0.
    template <typename Pointer> static Pointer ToPointer(Handle handle)
    {
        return reinterpret_cast<Pointer>(static_cast<uintptr_t>(handle));
    }
    static Handle FromPointer(const void* pointer);

private:
    // Under the lock, where there is one.
    CHandleObject* Find(Handle handle) const
    {
        auto found = m_objects.find(handle);
        return found == m_objects.end() ? nullptr : found->second.get();
    }
    template <typename T> static T* Exactly(CHandleObject* object)
    {
        return object != nullptr && typeid(*object) == typeid(T) ? static_cast<T*>(object)
                                                                 : nullptr;
    }
    std::unique_lock<std::mutex> Lock() const;

    static std::atomic<Handle> s_next; // shared by every engine's table
    const bool m_locked;
    mutable std::mutex m_lock;
    std::unordered_map<Handle, std::unique_ptr<CHandleObject>> m_objects;
};

} // namespace handles
