/*
 * Keeps a list of cleanup functions, one for each wrapper type that has made a temporary, so that
 * DeleteTemporaryWrappers can empty those maps without knowing their types.
 */
#include "framework/CHandleMap.h"

#include <algorithm>
#include <vector>

namespace framework {

namespace {

std::vector<void (*)()>& Cleanups()
{
    static auto* cleanups = new std::vector<void (*)()>; // never destroyed, as the maps
    return *cleanups;
}

} // namespace

void RegisterTemporaryCleanup(void (*cleanup)())
{
    auto& cleanups = Cleanups();
    // A map registers again each time it refills after being emptied, so repeats are dropped here.
    if (std::find(cleanups.begin(), cleanups.end(), cleanup) == cleanups.end())
        cleanups.push_back(cleanup);
}

void DeleteTemporaryWrappers()
{
    for (auto* cleanup : Cleanups())
        cleanup();
}

} // namespace framework
