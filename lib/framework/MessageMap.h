#pragma once

// Message tables. Each class that handles messages declares DECLARE_MESSAGE_MAP() and lists its
// handlers between BEGIN_MESSAGE_MAP(theClass, baseClass) and END_MESSAGE_MAP(). The table is a
// static array built at compile time; each entry carries a small function that unpacks the
// message parameters and calls the named member, so a handler's signature is checked by the
// compiler where the table is written. Tables chain to the base class's table, and the most
// derived entry for a message wins.

#include "platform/WinUser.h"

class CCmdTarget;

// What a table entry's function receives: the raw message and, for commands and
// notifications, the control identifier the entry matched.
struct CMessageCall {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;
    LRESULT* pResult;
};

// Answers whether the message was handled (only the _EX command and notification forms can
// answer no, which lets routing go on).
using CMessageThunk = BOOL (*)(CCmdTarget* target, const CMessageCall& call);

struct CMessageEntry {
    UINT nMessage; // the window message; WM_COMMAND and WM_NOTIFY for commands
    UINT nCode; // the notification code of a command or notification
    UINT nID; // first and last control identifier of a command entry
    UINT nLastID;
    const UINT* pnRegistered; // ON_REGISTERED_MESSAGE: where the message number is kept
    CMessageThunk pfn; // nullptr ends a table
};

struct CMessageMap {
    const CMessageMap* (*pfnGetBaseMap)();
    const CMessageEntry* lpEntries;
};

// Marks a message handler in a class declaration; it means nothing to the compiler.
#define afx_msg

// The command code of a menu item, an accelerator or a push button's click.
constexpr UINT CN_COMMAND = 0;

#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const CMessageMap* GetThisMessageMap();                                                 \
    const CMessageMap* GetMessageMap() const override;                                             \
                                                                                                   \
public:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const CMessageMap* theClass::GetMessageMap() const                                             \
    {                                                                                              \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const CMessageMap* theClass::GetThisMessageMap()                                               \
    {                                                                                              \
        using ThisClass = theClass;                                                                \
        using TheBaseClass = baseClass;                                                            \
        static constexpr CMessageEntry kEntries[] = {

#define END_MESSAGE_MAP()                                                                          \
    {                                                                                              \
        0, 0, 0, 0, nullptr, nullptr                                                               \
    }                                                                                              \
    }                                                                                              \
    ;                                                                                              \
    static constexpr CMessageMap kMap = { &TheBaseClass::GetThisMessageMap, kEntries };            \
    return &kMap;                                                                                  \
    }

// The body of an entry's function: `self` is the object, `call` the message.
#define ATLAS_MSG_ENTRY(msg, code, id, lastId, reg, body)                                          \
    { static_cast<UINT>(msg), static_cast<UINT>(code), static_cast<UINT>(id),                      \
        static_cast<UINT>(lastId), reg, [](CCmdTarget* target, const CMessageCall& call) -> BOOL { \
            [[maybe_unused]] ThisClass* self = static_cast<ThisClass*>(target);                    \
            [[maybe_unused]] const CMessageCall& c = call;                                         \
            body                                                                                   \
        } },

// ---- Commands and notifications --------------------------------------------------------------

// void memberFxn()
#define ON_COMMAND(id, memberFxn)                                                                  \
    ATLAS_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, nullptr, self->memberFxn(); return TRUE;)
// BOOL memberFxn(UINT nID): FALSE passes the command on along the route.
#define ON_COMMAND_EX(id, memberFxn)                                                               \
    ATLAS_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, nullptr, return self->memberFxn(c.nID);)
// void memberFxn(UINT nID)
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                    \
    ATLAS_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, nullptr, self->memberFxn(c.nID);           \
                    return TRUE;)
// void memberFxn(): a control's notification with code `code`.
#define ON_CONTROL(code, id, memberFxn)                                                            \
    ATLAS_MSG_ENTRY(WM_COMMAND, code, id, id, nullptr, self->memberFxn(); return TRUE;)
// void memberFxn(UINT nID)
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                                              \
    ATLAS_MSG_ENTRY(WM_COMMAND, code, id, idLast, nullptr, self->memberFxn(c.nID); return TRUE;)
// void memberFxn(NMHDR* pNotifyStruct, LRESULT* pResult)
#define ON_NOTIFY(code, id, memberFxn)                                                             \
    ATLAS_MSG_ENTRY(WM_NOTIFY, code, id, id, nullptr,                                              \
                    self->memberFxn(reinterpret_cast<NMHDR*>(c.lParam), c.pResult);                \
                    return TRUE;)
// BOOL memberFxn(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult)
#define ON_NOTIFY_EX(code, id, memberFxn)                                                          \
    ATLAS_MSG_ENTRY(WM_NOTIFY, code, id, id, nullptr,                                              \
                    return self->memberFxn(c.nID, reinterpret_cast<NMHDR*>(c.lParam), c.pResult);)
// BOOL memberFxn(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult)
#define ON_NOTIFY_EX_RANGE(code, id, idLast, memberFxn)                                            \
    ATLAS_MSG_ENTRY(WM_NOTIFY, code, id, idLast, nullptr,                                          \
                    return self->memberFxn(c.nID, reinterpret_cast<NMHDR*>(c.lParam), c.pResult);)

// ---- Any message -----------------------------------------------------------------------------

// LRESULT memberFxn(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn)                                                             \
    ATLAS_MSG_ENTRY(message, 0, 0, 0, nullptr, *c.pResult = self->memberFxn(c.wParam, c.lParam);   \
                    return TRUE;)
// LRESULT memberFxn(WPARAM, LPARAM); nMessageVariable is a UINT holding the registered number.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                         \
    ATLAS_MSG_ENTRY(                                                                               \
        0xC000, 0, 0, 0, &nMessageVariable, *c.pResult = self->memberFxn(c.wParam, c.lParam);      \
        return TRUE;)

#include "framework/WindowMessageMap.h"
