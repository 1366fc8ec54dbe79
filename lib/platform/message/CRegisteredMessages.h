#pragma once

// The names RegisterWindowMessage has handed out in this process, both ways: a number for a
// name (letter case ignored) and the name back for a number, which is what travels when a
// registered message goes to another process, whose numbers are its own.

#include "platform/Win32Types.h"

#include <map>
#include <mutex>
#include <string>

namespace platform::message {

class CRegisteredMessages {
public:
    static CRegisteredMessages& Get();

    // 0 for an empty name.
    UINT Register(const char* name);
    // The number of a name already registered, else 0: a lookup that registers nothing.
    UINT Find(const std::string& name);
    // The name as first registered; empty for a number never handed out.
    std::string NameOf(UINT message);

private:
    std::mutex m_lock;
    std::map<std::string, UINT> m_ids; // keys lower-cased
    std::map<UINT, std::string> m_names;
};

} // namespace platform::message
