#pragma once

// Runs the whole atlas on the headless backend over a data set and photographs its main window
// as a user would see it: the frame with whatever floaters, strips and dialogs are open on it.

#include "app/CAtlasApp.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>

class CMapLayer;

namespace guideshots {

class CGuideCamera {
public:
    // Pictures go to `folder`.
    explicit CGuideCamera(std::filesystem::path folder);
    ~CGuideCamera();

    // Starts the program in the current folder (the data set) and leaves it on its title.
    bool Start();
    CMapLayer& Host();

    // The screen now, cut to the main window, as `file` in the pictures folder.
    bool Shoot(const std::string& file);
    // Dispatches everything waiting and lets the map engine finish drawing.
    void Settle();
    // Advances the clock by `ms`, then settles.
    void Tick(unsigned ms);
    // A command as a picture button sends it to the map host.
    void Command(unsigned id);
    // Runs `open` (which shows a modal dialog) and photographs the dialog once it waits for
    // input, then cancels it; false when no dialog came (the dialog does not exist yet).
    bool ShootModal(const std::string& file, const std::function<void()>& open);
    // Opens row `row` of database view `view` as the map view opens a record, photographs its
    // floater and closes it; false when that kind of floater does not exist yet.
    bool ShootRecord(const std::string& file, const char* view, int row);
    // A left click at a point of `window`'s client area, through the injected mouse.
    void Click(HWND window, int x, int y);
    // The mouse moved over a point of `window`'s client area.
    void Hover(HWND window, int x, int y);

    const std::set<std::string>& Taken() const { return m_taken; }

private:
    std::filesystem::path m_folder;
    std::set<std::string> m_taken;
    CAtlasApp m_app;
};

} // namespace guideshots
