// One recorded session of the whole program, replayed headless on the test's clock: it opens
// the floaters and dialogs, pans, zooms, searches, prints and exits. Its checkpoints compare
// the screen with golden pictures; at the end the settings file must read as recorded and the
// printed page must be there. ATLAS_UPDATE_GOLDEN=1 rewrites the pictures and the settings.

#include "../platform_gdi/Golden.h"
#include "CSessionSandbox.h"
#include "CSessionScript.h"
#include "app/CAtlasApp.h"
#include "framework/Afx.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

CAtlasApp g_app;

namespace fs = std::filesystem;
using sessiontest::ReadAll;

// Text is drawn with pinned fonts, so this machine matches exactly; the slack is for another
// FreeType's anti-aliasing of glyph edges. A missing button, a window in the wrong place or a
// map drawn at another view changes far more than one pixel in five hundred.
constexpr gditest::Tolerance kTolerance { 16, 0.002 };

const fs::path kSource = fs::path(ATLAS_SOURCE_DIR) / "tests" / "session";

bool Updating()
{
    const char* update = std::getenv("ATLAS_UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

// The settings as written, with the sandbox's own folder (which differs per run) named.
std::string Settings(const sessiontest::CSessionSandbox& sandbox)
{
    std::string text = ReadAll(sandbox.UserIni());
    const std::string folder = sandbox.Path().string();
    for (size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
        text.replace(at, folder.size(), "SANDBOX");
    return text;
}

size_t PageCount(const std::string& pdf)
{
    size_t pages = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    return pages;
}

void CheckShot(const sessiontest::SessionEvent& e, const RECT& area)
{
    std::vector<uint32_t> pixels;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            pixels.push_back(platform::headless::Pixel(x, y) & 0xFFFFFF);
    EXPECT_TRUE(gditest::MatchesGolden(
        e.text, pixels, area.right - area.left, area.bottom - area.top, "session", kTolerance))
        << "checkpoint of line " << e.line;
}

TEST(ReplayTest, TheRecordedSessionPlaysThroughToItsExit)
{
    std::vector<sessiontest::SessionEvent> events;
    std::string error;
    ASSERT_TRUE(ParseSession(ReadAll(kSource / "replay.session"), events, error)) << error;

    sessiontest::CSessionSandbox sandbox("replay", ATLAS_SESSION_DATA);
    AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL);
    ASSERT_TRUE(g_app.InitInstance());
    {
        sessiontest::CSessionScript script(events, CheckShot);
        EXPECT_EQ(g_app.Run(), 0);
        EXPECT_FALSE(script.Overran()) << "the program did not end with the session";
        EXPECT_EQ(script.Played(), events.size());
    }

    const fs::path expected = kSource / "replay-settings.ini";
    if (Updating())
        std::ofstream(expected, std::ios::binary) << Settings(sandbox);
    EXPECT_EQ(Settings(sandbox), ReadAll(expected));
    const std::string printed = ReadAll(sandbox.PrintedPdf());
    EXPECT_EQ(printed.rfind("%PDF-", 0), 0u) << "nothing was printed";
    EXPECT_EQ(PageCount(printed), 1u);
}

} // namespace
