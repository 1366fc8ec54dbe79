/*
 * Keeps one shared state record per dialog window in a process-wide map, where a record outlives
 * Detach for as long as someone holds its pointer, and measures dialog base units.
 */
#include "platform/dialog/CDialogState.h"

#include "platform/WinUser.h"
#include "platform/gdi/WinGdi.h"

#include <unordered_map>

namespace platform::dialog {

namespace {

std::unordered_map<HWND, std::shared_ptr<CDialogState>>& States()
{
    static std::unordered_map<HWND, std::shared_ptr<CDialogState>> states;
    return states;
}

} // namespace

std::shared_ptr<CDialogState> CDialogState::Attach(HWND dialog)
{
    auto& slot = States()[dialog];
    slot = std::make_shared<CDialogState>();
    return slot;
}

std::shared_ptr<CDialogState> CDialogState::Find(HWND dialog)
{
    const auto it = States().find(dialog);
    return it == States().end() ? nullptr : it->second;
}

void CDialogState::Detach(HWND dialog)
{
    States().erase(dialog);
}

void MeasureBaseUnits(HFONT font, int& baseX, int& baseY)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm {};
    SIZE extent {};
    // When measuring fails, baseX and baseY keep what the caller put in, so callers set defaults
    // first.
    if (GetTextMetrics(dc, &tm) && GetTextExtentPoint32(dc, kAlphabet, 52, &extent)
        && tm.tmHeight > 0) {
        // Dividing the width of 52 letters by 26 gives twice the average: 377 pixels give 14, and
        // (14 + 1) / 2 is 7.
        baseX = (extent.cx / 26 + 1) / 2; // the average width, rounded
        baseY = tm.tmHeight;
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
}

} // namespace platform::dialog
