// The standard controls under the hands of a user (in the platform benchmark): one keystroke into
// an edit that already holds a long text (the character typed, the edit repainted and presented),
// and a combo box's list dropped and closed again.

#include "platform/Windows.h"
#include "platform/backend/headless/HeadlessScreen.h"
#include "platform/controls/WinControls.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

namespace hl = platform::headless;

// Makes the top-level popup that parents the control under test. The control classes are
// registered first, because the caller creates its child by class name right after. Each call
// makes a new window, and destroying it takes the child with it.
HWND Host()
{
    platform::controls::RegisterControlClasses();
    return CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
        nullptr, nullptr, nullptr);
}

void BM_KeystrokeIntoEditHolding(benchmark::State& state)
{
    HWND host = Host();
    HWND edit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 225, 20,
        host, nullptr, nullptr, nullptr);
    const std::string text(static_cast<size_t>(state.range(0)), 'n');
    SetWindowText(edit, text.c_str());
    SetFocus(edit);
    // A start of -1 drops any selection, so the first typed character cannot replace the text; End
    // then puts the caret behind the last character.
    SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(-1), -1);
    hl::PressKey(VK_END);
    hl::ReleaseKey(VK_END);
    hl::PumpMessages();
    // Backspace takes out the character just typed, so every pass starts from the same text
    // length, for example 1000.
    for (auto _ : state) {
        hl::TypeText("a");
        hl::PumpMessages();
        hl::PressKey(VK_BACK);
        hl::ReleaseKey(VK_BACK);
        hl::PumpMessages();
    }
    state.SetItemsProcessed(2 * state.iterations()); // keystrokes
    DestroyWindow(host);
}
BENCHMARK(BM_KeystrokeIntoEditHolding)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

void BM_ComboDropAndClose(benchmark::State& state)
{
    HWND host = Host();
    HWND combo = CreateWindowEx(0, "COMBOBOX", "",
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 10, 40, 230, 160,
        host, nullptr, nullptr, nullptr);
    // The string is a temporary that lives until SendMessage returns, which suffices because
    // CBS_HASSTRINGS makes the combo keep its own copy.
    for (int i = 0; i < state.range(0); ++i)
        SendMessage(combo, CB_ADDSTRING, 0,
            reinterpret_cast<LPARAM>(("Country " + std::to_string(i)).c_str()));
    // With 250 entries this selects index 125, in the middle of the list.
    SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(state.range(0) / 2), 0);
    SetFocus(combo);
    hl::PumpMessages();
    // F4 drops the list and Escape closes it, so each pass begins closed.
    for (auto _ : state) {
        hl::PressKey(VK_F4);
        hl::ReleaseKey(VK_F4);
        hl::PumpMessages();
        hl::PressKey(VK_ESCAPE);
        hl::ReleaseKey(VK_ESCAPE);
        hl::PumpMessages();
    }
    DestroyWindow(host);
}
BENCHMARK(BM_ComboDropAndClose)->Arg(250)->Unit(benchmark::kMicrosecond);

} // namespace
