/*
 * Keeps a table from this process's message numbers to the way each code carries its argument.
 * Describe checks and stores an entry, ByMessage and ByName look one up, and Admits tests a
 * received code against it. One lock guards the table.
 */
#include "platform/remote/CRemoteCodes.h"

#include "platform/message/CRegisteredMessages.h"
#include "platform/remote/CRemoteFrame.h"

namespace platform::remote {

namespace {

bool CarriesBytes(REMOTEARG kind)
{
    return kind == REMOTEARG_IN || kind == REMOTEARG_INOUT;
}

} // namespace

CRemoteCodes& CRemoteCodes::Get()
{
    static CRemoteCodes codes;
    return codes;
}

bool CRemoteCodes::Describe(UINT message, const REMOTECODE* codes, UINT count)
{
    std::string name = message::CRegisteredMessages::Get().NameOf(message);
    if (name.empty() || (count && !codes))
        return false;
    Description description { message, std::move(name), {} };
    for (UINT i = 0; i < count; ++i) {
        const REMOTECODE& c = codes[i];
        if (c.kind > REMOTEARG_INOUT
            || (CarriesBytes(c.kind) && (c.bytes == 0 || c.bytes > CRemoteFrame::kMaxArgument)))
            return false;
        description.codes.push_back(c);
    }
    std::lock_guard<std::mutex> guard(m_lock);
    // Reached only when all codes passed, so a refused call leaves an earlier description as it
    // was, and a good one replaces it whole.
    m_messages[message] = std::move(description);
    return true;
}

std::optional<CRemoteCodes::Description> CRemoteCodes::ByMessage(UINT message)
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_messages.find(message);
    // A copy is handed out, so the caller can use it after the lock is released.
    return it == m_messages.end() ? std::nullopt : std::optional(it->second);
}

std::optional<CRemoteCodes::Description> CRemoteCodes::ByName(const std::string& name)
{
    // Only a lookup: a name a peer makes up must not grow this process's registry.
    const UINT message = message::CRegisteredMessages::Get().Find(name);
    return message ? ByMessage(message) : std::nullopt;
}

bool CRemoteCodes::Admits(const Description& description, uint64_t code, size_t argumentBytes)
{
    if (code >= description.codes.size())
        return false;
    const REMOTECODE& c = description.codes[code];
    // The count must match exactly: a code described with 16 bytes admits 16, not 15 or 17, and
    // one that carries no bytes admits none.
    return CarriesBytes(c.kind) ? argumentBytes == c.bytes : argumentBytes == 0;
}

} // namespace platform::remote
