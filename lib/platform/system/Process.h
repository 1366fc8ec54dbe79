#pragma once

#include <string>
#include <vector>

namespace platform::system {

// Starts args[0] (a path, or a name searched on PATH) with the arguments, without a shell, and
// reaps it when it ends. Answers 0 or the errno value of the failure.
int Spawn(const std::vector<std::string>& args);

} // namespace platform::system
