#pragma once

// The guard around an engine's C entry point: whatever the body throws (an allocation failure,
// a fault of the engine's own) becomes the entry point's failure value, so no exception ever
// leaves the library for a caller that cannot catch it.

#include <utility>

namespace handles {

template <typename Result, typename Body> Result Guarded(Result failure, Body&& body) noexcept
{
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return failure;
    }
}

// For the entry points that answer nothing: a failure just ends the call.
template <typename Body> void Guarded(Body&& body) noexcept
{
    try {
        std::forward<Body>(body)();
    } catch (...) {
    }
}

} // namespace handles
