#pragma once

// The base of every class that receives commands through a message table: windows and the
// application object.

#include "framework/CObject.h"
#include "framework/MessageMap.h"

// What OnCmdMsg receives as pExtra for a WM_NOTIFY notification.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget() = default;

    // Looks nID up among this object's command entries: WM_COMMAND entries for a command or
    // control notification code, WM_NOTIFY entries when nCode is NotifyCode(code), and then
    // pExtra is an AFX_NOTIFY*. Answers whether a handler took it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra);

    // The code OnCmdMsg receives for a WM_NOTIFY notification with code `code`.
    static int NotifyCode(UINT code) { return static_cast<int>(MAKELONG(LOWORD(code), WM_NOTIFY)); }

    // The entry for message `message` in the table chain of `map`, or nullptr.
    static const CMessageEntry* FindMessageEntry(const CMessageMap* map, UINT message);

protected:
    static const CMessageMap* GetThisMessageMap();
    virtual const CMessageMap* GetMessageMap() const;
};
