#pragma once

// The maps from platform handles to the framework objects that wrap them. An object that owns
// or has attached a handle is "permanent" for that handle. FromHandle on any other handle makes
// a temporary wrapper that lives until the application next goes idle (or until
// DeleteTemporaryWrappers is called), so a caller may use the pointer for the rest of the
// message it is handling but must not keep it.

#include <memory>
#include <unordered_map>

namespace framework {

// Deletes every temporary wrapper of every kind.
void DeleteTemporaryWrappers();
// Called by a map the first time it makes a temporary wrapper, so the function above reaches it.
void RegisterTemporaryCleanup(void (*cleanup)());

} // namespace framework

// T is the wrapper class, H the handle type and Member the wrapper's handle field.
template <class T, class H, auto Member> class CHandleMap {
public:
    static T* LookupPermanent(H h)
    {
        auto& map = Permanent();
        const auto it = map.find(h);
        return it == map.end() ? nullptr : it->second;
    }
    static void SetPermanent(H h, T* object)
    {
        if (h)
            Permanent()[h] = object;
    }
    static void RemovePermanent(H h, const T* object)
    {
        auto& map = Permanent();
        const auto it = map.find(h);
        if (it != map.end() && it->second == object)
            map.erase(it);
    }

    // The temporary wrapper of type W (T or a class derived from it) for h.
    template <class W = T> static W* Temporary(H h)
    {
        auto& map = Temporaries<W>();
        auto& slot = map[h];
        if (!slot) {
            if (map.size() == 1)
                framework::RegisterTemporaryCleanup(&DeleteTemporaries<W>);
            slot = std::make_unique<W>();
            slot.get()->*Member = h;
        }
        return slot.get();
    }

    template <class W> static void DeleteTemporaries()
    {
        auto& map = Temporaries<W>();
        // The wrappers do not own their handles: clear them so the destructors leave them alone.
        for (auto& [h, object] : map)
            object.get()->*Member = H {};
        map.clear();
    }

private:
    // The maps are never destroyed: objects with static storage (the application's fonts, say)
    // leave them in their destructors, which may run after any other static is gone.
    static std::unordered_map<H, T*>& Permanent()
    {
        static auto* map = new std::unordered_map<H, T*>;
        return *map;
    }
    template <class W> static std::unordered_map<H, std::unique_ptr<W>>& Temporaries()
    {
        static auto* map = new std::unordered_map<H, std::unique_ptr<W>>;
        return *map;
    }
};
