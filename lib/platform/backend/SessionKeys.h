#pragma once

// The names a recorded session gives keys: the session recorder writes them and the replay
// reads them back. Letters and digits are themselves; the rest are named after their keys.

#include <string>

namespace platform::backend {

// The name of virtual key `key`; empty when it has none.
std::string KeyName(int key);
// The virtual key named `name`; false when there is none.
bool KeyCode(const std::string& name, int& key);

} // namespace platform::backend
