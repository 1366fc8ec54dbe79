// The SDL backend's clipboard on SDL's display-less driver: the program's Windows-1252 text
// goes out as UTF-8 and comes back the same, and what the code page cannot hold is left out.

#include "platform/Windows.h"
#include "platform/backend/Backend.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <gtest/gtest.h>

TEST(SdlClipboardTest, TextGoesOutAndComesBackInTheProgramsCodePage)
{
    platform::backend::CBackend& sdl = platform::backend::Active();
    ASSERT_FALSE(platform::headless::IsActive()); // SDL itself, not the in-memory stand-in
    struct Case {
        const char* text;
    } cases[] = { { "S\xE3o Paulo" }, { "\x80 \x9F \xFF" }, { "" }, { "plain" } };
    for (const Case& c : cases) {
        sdl.SetClipboardText(c.text);
        EXPECT_EQ(sdl.ClipboardText(), c.text);
    }
}
