#pragma once

// The registered messages this process lets cross to or from other processes, each with how
// its codes carry their argument. Both ends consult it: the sender to know how many bytes a
// pointer stands for, the receiver to refuse whatever is not described.

#include "platform/WinRemote.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::remote {

class CRemoteCodes {
public:
    struct Description {
        UINT message = 0; // this process's number for it
        std::string name;
        std::vector<REMOTECODE> codes;
    };

    static CRemoteCodes& Get();

    // False for a message that is not registered or a pointer argument over the limit.
    bool Describe(UINT message, const REMOTECODE* codes, UINT count);
    std::optional<Description> ByMessage(UINT message);
    // Names compare without regard to case, as registration does.
    std::optional<Description> ByName(const std::string& name);
    // Checks `code` and the argument bytes that came with it against the description.
    static bool Admits(const Description& description, uint64_t code, size_t argumentBytes);

private:
    std::mutex m_lock;
    std::map<UINT, Description> m_messages;
};

} // namespace platform::remote
