#pragma once

// What the floater tests stand on: the application over a small data set, a plain child of
// the map host in the map view's place (on top of whatever the host shows), and the map
// view's off-screen picture in one palette value, where the shadows fall.

#include "../app/ShellFixture.h"
#include "app/AppAccess.h"
#include "app/CAtlasApp.h"
#include "app/CMainFrame.h"
#include "framework/Afx.h"

#include <cstring>
#include <gtest/gtest.h>

namespace floatertest {

class CMapViewFixture : public ::testing::Test {
protected:
    CMapViewFixture(const char* name, BYTE mapValue)
        : folder(name)
        , m_mapValue(mapValue)
    {
    }
    static CAtlasApp& App()
    {
        static CAtlasApp app;
        return app;
    }
    static void SetUpTestSuite()
    {
        App();
        AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL);
    }
    static void TearDownTestSuite() { App().ExitInstance(); }
    // The pictures a test needs, written before the application starts.
    virtual void WritePictures() { }
    void SetUp() override
    {
        shelltest::WriteDataSet(folder);
        WritePictures();
        ASSERT_TRUE(App().InitInstance());
        frame = App().GetMainFrame();
        ASSERT_TRUE(view.Create(
            nullptr, "view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &frame->MapHost(), 0));
        view.BringWindowToTop();
        ASSERT_TRUE(buffer.Create(8, 600, 400));
        for (int y = 0; y < 400; ++y)
            std::memset(buffer.Row(y), m_mapValue, 600);
        app::SetMapView(&view);
        app::SetMapBuffer(buffer);
        shelltest::Pump();
    }
    void TearDown() override
    {
        app::SetMapView(nullptr);
        app::SetMapBuffer(CDib());
        App().m_pMainWnd = nullptr;
        frame->DestroyWindow();
    }

    shelltest::CScratchFolder folder;
    CMainFrame* frame = nullptr;
    CWnd view;
    CDib buffer;

private:
    BYTE m_mapValue;
};

} // namespace floatertest
