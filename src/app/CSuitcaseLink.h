#pragma once

// What the application and the main frame ask of the suitcase registry: reading and writing
// its own section of the settings file, and running a module's menu item. The registry
// registers itself with the application (CAtlasApp::SetSuitcaseLink) when it is made.

class CSuitcaseLink {
public:
    virtual ~CSuitcaseLink() = default;
    virtual void ReadSection() = 0;
    virtual void WriteSection() = 0;
    virtual void RunItem(int module, int item) = 0;
};
