// System metrics and colours. The frame metrics are constants, the ones the program's layout
// was made with, so that a 640 x 480 outer window always has the same client area whatever the
// desktop draws around it.

#include "platform/WinUser.h"
#include "platform/backend/Backend.h"
#include "platform/gdi/CHandleTable.h"
#include "platform/gdi/WinGdi.h"

#include <array>

namespace {

struct Metric {
    int index;
    int value;
};

constexpr std::array<Metric, 30> kMetrics { {
    { SM_CXVSCROLL, 16 },
    { SM_CYHSCROLL, 16 },
    { SM_CYCAPTION, 19 },
    { SM_CXBORDER, 1 },
    { SM_CYBORDER, 1 },
    { SM_CXDLGFRAME, 3 },
    { SM_CYDLGFRAME, 3 },
    { SM_CYVTHUMB, 16 },
    { SM_CXHTHUMB, 16 },
    { SM_CXICON, 32 },
    { SM_CYICON, 32 },
    { SM_CXCURSOR, 32 },
    { SM_CYCURSOR, 32 },
    { SM_CYMENU, 19 },
    { SM_MOUSEPRESENT, 1 },
    { SM_CYVSCROLL, 16 },
    { SM_CXHSCROLL, 16 },
    { SM_SWAPBUTTON, 0 },
    { SM_CXMIN, 112 },
    { SM_CYMIN, 27 },
    { SM_CXSIZE, 18 },
    { SM_CYSIZE, 18 },
    { SM_CXFRAME, 4 },
    { SM_CYFRAME, 4 },
    { SM_CXMINTRACK, 112 },
    { SM_CYMINTRACK, 27 },
    { SM_CXDOUBLECLK, 4 },
    { SM_CYDOUBLECLK, 4 },
    { SM_CMOUSEBUTTONS, 3 },
    { SM_CXSMICON, 16 },
} };

// The classic desktop scheme, which the program's pictures were drawn against.
constexpr std::array<COLORREF, 21> kColours { {
    RGB(192, 192, 192),
    RGB(0, 128, 128),
    RGB(0, 0, 128),
    RGB(128, 128, 128),
    RGB(192, 192, 192),
    RGB(255, 255, 255),
    RGB(0, 0, 0),
    RGB(0, 0, 0),
    RGB(0, 0, 0),
    RGB(255, 255, 255),
    RGB(192, 192, 192),
    RGB(192, 192, 192),
    RGB(128, 128, 128),
    RGB(0, 0, 128),
    RGB(255, 255, 255),
    RGB(192, 192, 192),
    RGB(128, 128, 128),
    RGB(128, 128, 128),
    RGB(0, 0, 0),
    RGB(192, 192, 192),
    RGB(255, 255, 255),
} };

} // namespace

int GetSystemMetrics(int index)
{
    platform::gdi::Surface32 screen = platform::backend::Active().Screen();
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return screen.width;
    case SM_CYSCREEN:
        return screen.height;
    case SM_CYFULLSCREEN:
        return screen.height - GetSystemMetrics(SM_CYCAPTION);
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    case SM_CYSMICON:
        return 16;
    default:
        break;
    }
    for (const Metric& m : kMetrics)
        if (m.index == index)
            return m.value;
    return 0;
}

DWORD GetSysColor(int index)
{
    return index >= 0 && index < static_cast<int>(kColours.size()) ? kColours[index] : 0;
}

HBRUSH GetSysColorBrush(int index)
{
    // Made once and kept, and shared like the stock objects: DeleteObject leaves them alone.
    static std::array<HBRUSH, kColours.size()> brushes {};
    if (index < 0 || index >= static_cast<int>(kColours.size()))
        return nullptr;
    if (!brushes[index]) {
        brushes[index] = CreateSolidBrush(kColours[index]);
        if (auto* brush = platform::gdi::CHandleTable::Instance().Find(brushes[index]))
            brush->MarkStock();
    }
    return brushes[index];
}
