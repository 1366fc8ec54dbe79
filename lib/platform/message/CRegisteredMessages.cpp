/*
 * Numbers names from 0xC000 up and looks them up either way, ignoring case. One lock covers both
 * maps.
 */
#include "platform/message/CRegisteredMessages.h"

#include "platform/system/SystemText.h"

namespace platform::message {

namespace {

constexpr UINT kFirstRegistered = 0xC000;

std::string Key(std::string name)
{
    for (char& c : name)
        c = platform::system::ToLower(c);
    return name;
}

} // namespace

CRegisteredMessages& CRegisteredMessages::Get()
{
    static CRegisteredMessages registry;
    return registry;
}

UINT CRegisteredMessages::Register(const char* name)
{
    if (!name || !*name)
        return 0;
    const std::string key = Key(name);
    std::lock_guard<std::mutex> guard(m_lock);
    // Numbers follow the count of names, so entries must not be removed, or a number could be
    // given out twice. The third name gets 0xC002.
    const UINT next = kFirstRegistered + static_cast<UINT>(m_ids.size());
    // A known name keeps its number: "Foo" then "FOO" return the same one, and NameOf answers
    // "Foo".
    auto [it, added] = m_ids.emplace(key, next);
    if (added)
        m_names.emplace(next, name);
    return it->second;
}

UINT CRegisteredMessages::Find(const std::string& name)
{
    const std::string key = Key(name);
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_ids.find(key);
    return it == m_ids.end() ? 0 : it->second;
}

std::string CRegisteredMessages::NameOf(UINT message)
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_names.find(message);
    return it == m_names.end() ? std::string() : it->second;
}

} // namespace platform::message
