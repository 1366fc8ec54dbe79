#include "handles/CHandleTable.h"

#include <limits>

namespace handles {

CHandleTable& CHandleTable::Instance()
{
    static CHandleTable table;
    return table;
}

CHandleTable::Handle CHandleTable::Add(std::unique_ptr<CHandleObject> object)
{
    try {
        std::lock_guard<std::mutex> guard(m_lock);
        // Skip 0 and any number still in use after the counter wraps.
        while (m_next == 0 || m_objects.count(m_next) != 0)
            ++m_next;
        const Handle handle = m_next++;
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
        std::lock_guard<std::mutex> guard(m_lock);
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

CHandleObject* CHandleTable::Find(Handle handle) const
{
    if (handle == 0)
        return nullptr;
    std::lock_guard<std::mutex> guard(m_lock);
    auto found = m_objects.find(handle);
    return found == m_objects.end() ? nullptr : found->second.get();
}

} // namespace handles
