// The constants scripts may use without a header must be the platform's own values, or a
// template compiled from a script would ask for other styles than the code that reads it.
#include "Symbols.h"

#include "platform/Windows.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// The value is unsigned with 32 bits because styles such as WS_POPUP use the top bit.
struct Expected {
    const char* name;
    uint32_t value;
};

// `#name` takes the argument as written, while the second use expands to the platform's value, so
// text and value cannot drift apart: SYMBOL(IDOK) gives { "IDOK", 1 }. The cast lets signed
// constants initialise the unsigned field inside braces.
#define SYMBOL(name)                                                                               \
    Expected                                                                                       \
    {                                                                                              \
#name, static_cast < uint32_t>(name)                                                       \
    }

// Only the names listed here are compared. A constant added to the compiler's table is checked
// once it has a line here too.
const Expected kPlatform[] = {
    SYMBOL(WS_OVERLAPPED),
    SYMBOL(WS_POPUP),
    SYMBOL(WS_CHILD),
    SYMBOL(WS_VISIBLE),
    SYMBOL(WS_DISABLED),
    SYMBOL(WS_CLIPSIBLINGS),
    SYMBOL(WS_CLIPCHILDREN),
    SYMBOL(WS_CAPTION),
    SYMBOL(WS_BORDER),
    SYMBOL(WS_DLGFRAME),
    SYMBOL(WS_VSCROLL),
    SYMBOL(WS_HSCROLL),
    SYMBOL(WS_SYSMENU),
    SYMBOL(WS_THICKFRAME),
    SYMBOL(WS_GROUP),
    SYMBOL(WS_TABSTOP),
    SYMBOL(WS_MINIMIZEBOX),
    SYMBOL(WS_MAXIMIZEBOX),
    SYMBOL(WS_OVERLAPPEDWINDOW),
    SYMBOL(WS_POPUPWINDOW),
    SYMBOL(WS_EX_DLGMODALFRAME),
    SYMBOL(WS_EX_TOPMOST),
    SYMBOL(WS_EX_TRANSPARENT),
    SYMBOL(WS_EX_TOOLWINDOW),
    SYMBOL(WS_EX_NOPARENTNOTIFY),
    SYMBOL(DS_ABSALIGN),
    SYMBOL(DS_SYSMODAL),
    SYMBOL(DS_SETFONT),
    SYMBOL(DS_MODALFRAME),
    SYMBOL(DS_NOFAILCREATE),
    SYMBOL(DS_CONTROL),
    SYMBOL(DS_CENTER),
    SYMBOL(DS_SHELLFONT),
    SYMBOL(SS_LEFT),
    SYMBOL(SS_CENTER),
    SYMBOL(SS_RIGHT),
    SYMBOL(SS_ICON),
    SYMBOL(SS_SIMPLE),
    SYMBOL(SS_LEFTNOWORDWRAP),

    SYMBOL(SS_BITMAP),
    SYMBOL(SS_TYPEMASK),
    SYMBOL(SS_NOPREFIX),
    SYMBOL(SS_NOTIFY),
    SYMBOL(BS_PUSHBUTTON),
    SYMBOL(BS_DEFPUSHBUTTON),
    SYMBOL(BS_CHECKBOX),
    SYMBOL(BS_AUTOCHECKBOX),
    SYMBOL(BS_GROUPBOX),

    SYMBOL(BS_TYPEMASK),
    SYMBOL(BS_LEFTTEXT),
    SYMBOL(BS_NOTIFY),
    SYMBOL(IDOK),
    SYMBOL(IDCANCEL),
    SYMBOL(IDABORT),
    SYMBOL(IDRETRY),
    SYMBOL(IDIGNORE),
    SYMBOL(IDYES),
    SYMBOL(IDNO),
    SYMBOL(VK_BACK),
    SYMBOL(VK_TAB),
    SYMBOL(VK_RETURN),
    SYMBOL(VK_SHIFT),
    SYMBOL(VK_CONTROL),
    SYMBOL(VK_MENU),
    SYMBOL(VK_ESCAPE),
    SYMBOL(VK_SPACE),
    SYMBOL(VK_PRIOR),
    SYMBOL(VK_NEXT),
    SYMBOL(VK_END),
    SYMBOL(VK_HOME),
    SYMBOL(VK_LEFT),
    SYMBOL(VK_UP),
    SYMBOL(VK_RIGHT),
    SYMBOL(VK_DOWN),
    SYMBOL(VK_INSERT),
    SYMBOL(VK_DELETE),
    SYMBOL(VK_F1),
    SYMBOL(VK_F10),
    SYMBOL(VK_F12),
};

TEST(BuiltinSymbols, MatchThePlatformHeaders)
{
    for (const Expected& e : kPlatform) {
        // Reset for each name, so a missing one cannot pass with the previous match. The pointer
        // is used after the inner loop, so the table must outlive the call that returns it.
        const rc::Symbol* found = nullptr;
        // Names are compared with regard to case. The search runs to the end, so if a name
        // occurred twice the later entry would be the one checked.
        for (const rc::Symbol& s : rc::BuiltinSymbols()) {
            if (std::strcmp(s.name, e.name) == 0)
                found = &s;
        }
        // Ends the test with the missing name, before the next line would follow a null pointer.
        ASSERT_NE(found, nullptr) << e.name;
        EXPECT_EQ(found->value, e.value) << e.name;
    }
}

} // namespace
