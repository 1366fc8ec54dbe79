#pragma once

// The SDL backend, made without showing SDL to anyone else.

#include <memory>

#include "platform/backend/Backend.h"

namespace platform::backend {

// Null when the display cannot be opened (the reason goes to standard error).
std::unique_ptr<CBackend> CreateSdlBackend();

} // namespace platform::backend
