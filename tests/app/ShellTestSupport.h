#pragma once

// What the shell's tests share: a scratch folder that is both the current directory (the
// installed files) and the user's settings folder, small 8-bit bitmaps made in memory, and a
// script of user actions that runs while a modal loop waits.

#include "platform/Windows.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace shelltest {

// A fresh folder under the system's temporary folder; it becomes the current directory and
// $XDG_CONFIG_HOME, and is removed at the end.
class CScratchFolder {
public:
    explicit CScratchFolder(const std::string& name);
    ~CScratchFolder();
    const std::filesystem::path& Path() const { return m_path; }
    // The user's copy of the settings file ("orb.ini" in the Windows directory).
    std::filesystem::path UserIni() const;
    void Write(const std::string& relative, const std::string& text) const;
    void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const;

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
};

// An 8-bit bottom-up BMP file (or, without the file header, a packed bitmap) of `width` ×
// `height` whose pixel at (x, y) from the top is pixel(x, y); the colour table is grey.
std::vector<uint8_t> MakeBmp(
    int width, int height, const std::function<uint8_t(int, int)>& pixel, bool fileHeader = true);

// Runs `steps` one at a time whenever a modal loop waits for input.
class CUserScript {
public:
    explicit CUserScript(std::vector<std::function<void()>> steps);
    ~CUserScript();
    size_t Done() const { return m_next; }

private:
    static void Run(void* self);
    std::vector<std::function<void()>> m_steps;
    size_t m_next = 0;
};

// A click at a window's client point, through the injected mouse.
void ClickClient(HWND window, int x, int y);
// Dispatches everything waiting, timers that are due included.
void Pump();

} // namespace shelltest
