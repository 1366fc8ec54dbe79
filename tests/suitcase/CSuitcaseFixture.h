/*
 * Runs the real application inside a scratch folder, so a test drives it through settings and
 * window messages and then reads the outcome back. SetUp lays out the data files, Settings adds
 * orb.ini, and Start runs the application on both, so the calls go in that order. Registry,
 * Buttons and Command need a started program. The application object is shared by the tests, and
 * TearDown takes its main window away so that the next Start begins without one.
 */
#pragma once

// What the suitcase's tests share: the program started by the application object over a small
// installed data set (a two-island map, the panels' pictures and the items' pictures drawn
// here), with the settings each test gives, and helpers to read what it did.

#include "../app/ShellTestSupport.h"
#include "../vmap/TestMaps.h"
#include "app/CAtlasApp.h"
#include "app/CMainFrame.h"
#include "framework/Afx.h"
#include "map/CMapLayer.h"
#include "platform/backend/headless/HeadlessScreen.h"
#include "suitcase/CSuitcase.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace suitcasetest {

// Inline, so test files that include this header and are linked together share one object.
inline CAtlasApp g_app;

constexpr int kButtonWidth = 60;
constexpr int kEntryHeight = 20;

// An item section with pictures that exist.
inline std::string Item(
    const std::string& name, const std::string& status, const std::string& module, int count = 3)
{
    // The count also picks the drop-down picture: 12 names popup12.bmp. SetUp draws popups for 3
    // and 12 only.
    return "[" + name + "]\nStatus=" + status + "\nModule=" + module + "\nCaseButton=case-" + name
        + ".bmp\nMenuButton=button.bmp\nMenuPopup=popup" + std::to_string(count)
        + ".bmp\nMenuCount=" + std::to_string(count) + "\n";
}

class CSuitcaseFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL); }
    static void TearDownTestSuite() { g_app.ExitInstance(); }

    void SetUp() override
    {
        folder.Write("gazette/content.db", std::string("not a database"));
        std::filesystem::create_directories(folder.Path() / "map");
        ASSERT_TRUE(vmap::CMapWriter::WriteFile(
            vmaptest::TwoIslands(), (folder.Path() / "map/world.map").string()));
        folder.Write("graphics/title.bmp", shelltest::MakeBmp(8, 8, [](int, int) { return 200; }));
        Picture("graphics/compass.bmp", 360, 120);
        Picture("graphics/menubar.bmp", 367, 82);
        Picture("graphics/suitcase.bmp", 320, 240);
        Picture("button.bmp", kButtonWidth, 82);
        // Heights are 60 and 240, so cutting a picture into its count of bands gives 20 pixels
        // each.
        for (int count : { 3, 12 })
            Picture("popup" + std::to_string(count) + ".bmp", 200, count * kEntryHeight);
        for (const char* name : { "A", "B", "C" })
            Picture(std::string("case-") + name + ".bmp", 100, 60);
    }

    void TearDown() override
    {
        // The pointer is cleared before the window goes, so a second call finds null and only
        // pumps. Tests that restart the program call this themselves.
        CWnd* frame = g_app.m_pMainWnd;
        g_app.m_pMainWnd = nullptr;
        if (frame && frame->m_hWnd)
            frame->DestroyWindow();
        shelltest::Pump();
    }

    void Picture(const std::string& path, int w, int h)
    {
        folder.Write(
            path, shelltest::MakeBmp(w, h, [](int x, int) { return uint8_t(30 + x % 7); }));
    }

    void Settings(const std::string& suitcase, int maxItems = 1)
    {
        // The suitcase text lands after [Settings], so it must open with a section header of its
        // own.
        folder.Write("orb.ini",
            "[PathNames]\nGraphicPath=graphics\\\nGazettePath=gazette\\\nGazetteName=content.db\n"
            "MapDataPath=map\\\nMapDataName=world.map\n[Settings]\nMaxSuitcaseItems="
                + std::to_string(maxItems) + "\n" + suitcase);
    }

    CMapLayer* Start()
    {
        // Null means that the start failed or left no main frame; callers assert on it before
        // going on.
        if (!g_app.InitInstance())
            return nullptr;
        shelltest::Pump();
        CMainFrame* frame = g_app.GetMainFrame();
        return frame ? &frame->MapHost() : nullptr;
    }

    static CSuitcase& Registry() { return *dynamic_cast<CSuitcase*>(g_app.GetSuitcaseLink()); }

    // The menu bar's suitcase buttons, in its order.
    static std::vector<int> Buttons(CMapLayer* host)
    {
        std::vector<int> ids;
        for (int i = 0; i < host->MenuBar().GetItemCount(); ++i) {
            const int id = host->MenuBar().GetItemID(i);
            // An item owns ten commands: item 2 has 10020 to 10029, and its button carries the
            // first.
            if (id >= 10000 && id <= 10999)
                ids.push_back(id);
        }
        return ids;
    }

    std::string Calls() const
    {
        // A file that was never written reads as an empty string.
        std::ifstream in(folder.Path() / "calls.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string UserIni() const
    {
        std::ifstream in(folder.UserIni());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void Command(UINT id)
    {
        // The handler has finished when SendMessage returns; the pump then delivers what it
        // posted.
        g_app.GetMainFrame()->SendMessage(WM_COMMAND, id, 0);
        shelltest::Pump();
    }

    shelltest::CScratchFolder folder { "suitcase" };
};

} // namespace suitcasetest
