#pragma once

// What the application, the main frame and the map host ask of the suitcase registry: reading
// and writing its own section of the settings file, running a module's menu item, giving the
// menu bar the buttons of the unpacked items, and opening the suitcase. The registry registers
// itself with the application (CAtlasApp::SetSuitcaseLink) when it is made.

class CDropMenu;
class CWnd;

class CSuitcaseLink {
public:
    virtual ~CSuitcaseLink() = default;
    virtual void ReadSection() = 0;
    virtual void WriteSection() = 0;
    virtual void RunItem(int module, int item) = 0;
    virtual void AddMenuButtons(CDropMenu& menuBar) = 0;
    // The suitcase dialog over `host`, packing into and unpacking onto `menuBar` (may be null).
    virtual void OpenSuitcase(CWnd& host, CDropMenu* menuBar) = 0;
};
