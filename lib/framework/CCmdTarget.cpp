/*
 * Finds the handler for a message or command in a chain of message maps. A search starts at the
 * map GetMessageMap or the caller supplies and climbs through pfnGetBaseMap until a map has no
 * base, so derived entries win over base ones. FindMessageEntry only returns the entry it finds,
 * whereas OnCmdMsg also calls the handler.
 */
#include "framework/CCmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

// The null pfn ends the list; the search loops stop on it.
constexpr CMessageEntry kNoEntries[] = { { 0, 0, 0, 0, nullptr, nullptr } };
constexpr CMessageMap kRootMap = { nullptr, kNoEntries };

bool IsCommandEntry(const CMessageEntry& e, UINT entryMessage, UINT code, UINT nID)
{
    // Only the low words are compared, because OnCmdMsg's code carries WM_NOTIFY in its high word
    // for notifications.
    return e.nMessage == entryMessage && LOWORD(e.nCode) == LOWORD(code) && nID >= e.nID
        && nID <= e.nLastID;
}

bool MatchesMessage(const CMessageEntry& e, UINT message)
{
    // A registered message gets its number at run time, so the entry points to it; a value still 0
    // must not match message 0.
    if (e.pnRegistered)
        return *e.pnRegistered != 0 && *e.pnRegistered == message;
    // Commands and notifications also need a code and an ID to match, which OnCmdMsg checks.
    return e.nMessage == message && message != WM_COMMAND && message != WM_NOTIFY;
}

} // namespace

const CMessageMap* CCmdTarget::GetThisMessageMap()
{
    return &kRootMap;
}

const CMessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const CMessageEntry* CCmdTarget::FindMessageEntry(const CMessageMap* map, UINT message)
{
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const CMessageEntry* e = map->lpEntries; e->pfn; ++e) {
            if (MatchesMessage(*e, message))
                return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    const UINT code = static_cast<UINT>(nCode);
    const bool notify = HIWORD(code) == WM_NOTIFY;
    const UINT entryMessage = notify ? WM_NOTIFY : WM_COMMAND;
    auto* notice = notify ? static_cast<AFX_NOTIFY*>(pExtra) : nullptr;
    if (notify && (!notice || !notice->pResult))
        return FALSE;
    LRESULT ignored = 0;
    const CMessageCall call { entryMessage, nID,
        notify ? reinterpret_cast<LPARAM>(notice->pNMHDR) : 0, nID,
        notify ? notice->pResult : &ignored };
    for (const CMessageMap* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const CMessageEntry* e = map->lpEntries; e->pfn; ++e) {
            // A handler that returns false does not end the search: later entries and base maps
            // still get their turn.
            if (IsCommandEntry(*e, entryMessage, code, nID) && e->pfn(this, call))
                return TRUE;
        }
    }
    return FALSE;
}
