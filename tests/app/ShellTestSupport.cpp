/*
 * Gives the shell's tests a private folder to run in, bitmaps built in memory and simulated user
 * input. CScratchFolder changes the process's current directory and environment, so the tests of
 * one process have to use it one at a time. CUserScript hooks the headless screen's idle handler,
 * so its steps run from inside whichever message loop is waiting.
 */
#include "ShellTestSupport.h"

#include "platform/backend/headless/HeadlessScreen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace shelltest {

namespace fs = std::filesystem;

CScratchFolder::CScratchFolder(const std::string& name)
{
    m_previous = fs::current_path();
    // The process id keeps test programs running side by side apart; a folder left by an earlier
    // process with the same id is cleared first.
    m_path = fs::temp_directory_path() / ("atlas-shell-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(m_path);
    fs::create_directories(m_path);
    fs::current_path(m_path);
    ::setenv("XDG_CONFIG_HOME", (m_path / "config").c_str(), 1);
}

CScratchFolder::~CScratchFolder()
{
    // The process leaves the folder before it is deleted. The error code form of remove_all
    // reports failure without throwing, which a destructor must not do.
    fs::current_path(m_previous);
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

fs::path CScratchFolder::UserIni() const
{
    return m_path / "config" / "kestrel-atlas" / "orb.ini";
}

void CScratchFolder::Write(const std::string& relative, const std::string& text) const
{
    Write(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

void CScratchFolder::Write(const std::string& relative, const std::vector<uint8_t>& bytes) const
{
    const fs::path file = m_path / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> MakeBmp(
    int width, int height, const std::function<uint8_t(int, int)>& pixel, bool fileHeader)
{
    // BMP rows are padded to a multiple of four bytes: a width of 145 takes 148 bytes and 277
    // takes 280.
    const int rowBytes = (width + 3) & ~3;
    const size_t image = size_t(rowBytes) * size_t(height);
    const size_t header = fileHeader ? 14 : 0;
    // 40 bytes of info header and 256 colours of 4 bytes come before the pixels; the zero fill
    // supplies the row padding and the fields not set below.
    std::vector<uint8_t> out(header + 40 + 1024 + image, 0);
    // memcpy allows offsets that are not aligned, such as 2 and 10. It copies in the machine's
    // byte order, which must be little-endian for a valid BMP.
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&out[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&out[at], &v, 2); };
    if (fileHeader) {
        out[0] = 'B';
        out[1] = 'M';
        put32(2, uint32_t(out.size()));
        put32(10, uint32_t(14 + 40 + 1024));
    }
    put32(header, 40);
    put32(header + 4, uint32_t(width));
    put32(header + 8, uint32_t(height));
    put16(header + 12, 1);
    put16(header + 14, 8);
    put32(header + 32, 256);
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c)
            out[header + 40 + size_t(i) * 4 + size_t(c)] = uint8_t(i);
    const size_t bits = header + 40 + 1024;
    // Rows are stored from the bottom up: with a height of 46, y = 0 goes to stored row 45.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out[bits + size_t(height - 1 - y) * size_t(rowBytes) + size_t(x)] = pixel(x, y);
    return out;
}

CUserScript::CUserScript(std::vector<std::function<void()>> steps)
    : m_steps(std::move(steps))
{
    // The handler keeps a raw pointer to this object, so the script must stay where it is until
    // its destructor unhooks it.
    platform::headless::SetIdleHandler(&CUserScript::Run, this);
}

CUserScript::~CUserScript()
{
    platform::headless::SetIdleHandler(nullptr, nullptr);
}

void CUserScript::Run(void* self)
{
    auto* script = static_cast<CUserScript*>(self);
    if (script->m_next < script->m_steps.size()) {
        // The index moves on before the step runs. A step that itself opens a modal loop comes
        // back into Run, and must find the next step there instead of repeating itself.
        script->m_steps[script->m_next++]();
        return;
    }
    // A modal loop still waiting once the script is done would wait for ever.
    std::fprintf(stderr, "user script: a modal loop waits after the last step\n");
    std::abort();
}

void ClickClient(HWND window, int x, int y)
{
    // The injected mouse works in screen coordinates, so the client point is converted first.
    POINT p { x, y };
    ::ClientToScreen(window, &p);
    platform::headless::Click(p.x, p.y);
}

void Pump()
{
    platform::headless::PumpMessages();
}

} // namespace shelltest
