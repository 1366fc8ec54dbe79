#pragma once

// What the multimedia floater tests and benchmarks stand on: the application over an
// installed data set (the content database, interface pictures and pictures), a stand-in map
// view as the floaters' parent, and opening a floater the way the map view does.

#include "../app/ShellFixture.h"
#include "app/AppAccess.h"
#include "app/CAtlasApp.h"
#include "app/CMainFrame.h"
#include "database/CAtlasDataBase.h"
#include "framework/Afx.h"
#include "gazetteer/CCodeList.h"
#include "multimedia/CMMFloater.h"

#include <memory>
#include <string>

namespace mmtest {

constexpr const char* kInstalledIni = "[PathNames]\n"
                                      "GraphicPath=graphics\\\n"
                                      "GazettePath=gazette\\\n"
                                      "GazetteName=content.db\n"
                                      "MapDataPath=map\\\n"
                                      "MapDataName=world.map\n"
                                      "PicturePath=pictures\\\n"
                                      "AudioPath=audio\\\n"
                                      "[ZoomLevel]\n"
                                      "Level1=1\nLevel2=2\nLevel3=3\nLevel4=4\nLevel5=5\n";

inline CAtlasApp& App()
{
    static CAtlasApp app;
    return app;
}

// Starts the application in the current folder, which holds orb.ini and the data set.
struct CScene {
    CMainFrame* frame = nullptr;
    CWnd view;
    CAtlasDataBase database;
    CCodeList countries;

    bool Start()
    {
        AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL);
        if (!App().InitInstance())
            return false;
        frame = App().GetMainFrame();
        if (!view.Create(nullptr, "view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 634, 455),
                &frame->MapHost(), 0))
            return false;
        view.BringWindowToTop();
        countries.Load("gazette/country.lst");
        shelltest::Pump();
        return database.Open("gazette/content.db");
    }
    void Stop()
    {
        database.Close();
        view.DestroyWindow();
        App().m_pMainWnd = nullptr;
        if (frame)
            frame->DestroyWindow();
        frame = nullptr;
    }
    // Opens a floater of class T on `viewName` at `row`, as the map view opens one; null when
    // the view is missing or the window cannot be made.
    template <typename T> std::unique_ptr<T> Open(const char* viewName, int row)
    {
        auto floater = std::make_unique<T>();
        if (!database.SetView(viewName)
            || !floater->Create(CMMFloater::kCreateStyle, CRect(CW_USEDEFAULT, CW_USEDEFAULT, 1, 1),
                &view, CMMFloater::kCloseCommand))
            return nullptr;
        floater->SetDatabase(database);
        floater->SetCountryList(&countries);
        floater->ShowRecord(row);
        floater->SetBitmap(app::GetGraphicPath() + T::kFace);
        floater->ShowWindow(SW_SHOW);
        floater->BringWindowToTop();
        floater->UpdateWindow();
        return floater;
    }
};

} // namespace mmtest
