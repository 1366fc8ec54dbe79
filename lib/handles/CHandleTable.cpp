#include "handles/CHandleTable.h"

#include <limits>

namespace handles {

std::atomic<CHandleTable::Handle> CHandleTable::s_next { 1 };

CHandleTable::CHandleTable(Threads threads)
    : m_locked(threads == Threads::Many)
{
}

std::unique_lock<std::mutex> CHandleTable::Lock() const
{
    return m_locked ? std::unique_lock<std::mutex>(m_lock) : std::unique_lock<std::mutex>();
}

CHandleTable::Handle CHandleTable::Add(std::unique_ptr<CHandleObject> object)
{
    try {
        const auto guard = Lock();
        // Skip 0 and any number this table still holds after the counter wraps.
        Handle handle = 0;
        while (handle == 0 || m_objects.count(handle) != 0)
            handle = s_next.fetch_add(1);
        m_objects.emplace(handle, std::move(object));
        return handle;
    } catch (...) {
        return 0;
    }
}

bool CHandleTable::Remove(Handle handle)
{
    std::unique_ptr<CHandleObject> removed;
    {
        const auto guard = Lock();
        auto found = m_objects.find(handle);
        if (found == m_objects.end())
            return false;
        removed = std::move(found->second);
        m_objects.erase(found);
    }
    // Destroyed outside the lock: an object may close handles of its own as it goes.
    return true;
}

CHandleTable::Handle CHandleTable::FromPointer(const void* pointer)
{
    const auto bits = reinterpret_cast<uintptr_t>(pointer);
    return bits <= std::numeric_limits<Handle>::max() ? static_cast<Handle>(bits) : 0;
}

} // namespace handles
