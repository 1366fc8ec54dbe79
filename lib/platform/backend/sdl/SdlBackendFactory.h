#pragma once

// The SDL backend, made without showing SDL to anyone else.

#include "platform/backend/Backend.h"

#include <memory>
#include <string>

namespace platform::backend {

// Null when there is no display to open; `problem` then says, in one line, what is missing.
[[nodiscard]] std::unique_ptr<CBackend> CreateSdlBackend(std::string& problem);

} // namespace platform::backend
