#pragma once

// The SDL backend, made without showing SDL to anyone else.

#include "platform/backend/Backend.h"

#include <memory>

namespace platform::backend {

// Null when the display cannot be opened (the reason goes to standard error).
[[nodiscard]] std::unique_ptr<CBackend> CreateSdlBackend();

} // namespace platform::backend
