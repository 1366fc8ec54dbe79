#pragma once

// The few things the printer needs from CUPS: whether a queue exists, the default queue, and
// sending a finished PDF as a job.

#include <string>

namespace platform::gdi {

class CCupsQueue {
public:
    static bool Exists(const std::string& name);
    // Empty when there is no default destination (or no scheduler).
    static std::string DefaultName();
    // Whether the queue's default orientation ("orientation-requested") is landscape.
    static bool DefaultLandscape(const std::string& name);
    // The job identifier, or 0 when the job was refused.
    static int Print(const std::string& name, const std::string& file, const std::string& title);
};

} // namespace platform::gdi
