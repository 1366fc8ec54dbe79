// The stock objects: made once, never deleted, shared by every context.

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDeviceContext.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CHandleTable.h"
#include "platform/gdi/CPalette.h"
#include "platform/gdi/CPen.h"

#include <cstring>
#include <mutex>

namespace platform::gdi {

namespace {

// DEFAULT_GUI_FONT, 17, is the highest stock index, so the table has 18 slots. A new constant
// above it must be used here instead.
constexpr int kStockCount = DEFAULT_GUI_FONT + 1;

HGDIOBJ AddStock(std::unique_ptr<CGdiObject> object)
{
    // Marked before it enters the handle table, so no handle ever refers to an unmarked stock
    // object. The table then takes ownership.
    object->MarkStock();
    return CHandleTable::Instance().Add(std::move(object));
}

HGDIOBJ StockBrush(COLORREF colour, UINT style)
{
    return AddStock(std::make_unique<CBrush>(LOGBRUSH { style, colour, 0 }));
}

HGDIOBJ StockPen(COLORREF colour, UINT style)
{
    return AddStock(std::make_unique<CPen>(LOGPEN { style, { 1, 0 }, colour }));
}

HGDIOBJ StockFont(int height, int weight, BYTE pitch, const char* face)
{
    LOGFONT log {};
    log.lfHeight = height;
    log.lfWeight = weight;
    log.lfPitchAndFamily = pitch;
    // Copies at most 31 characters. strncpy adds no terminator to a longer name, but the zeroed
    // structure already ends in one.
    std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
    return AddStock(std::make_unique<CFont>(log));
}

struct StockTable {
    HGDIOBJ objects[kStockCount] = {};
    HGDIOBJ bitmap = nullptr;

    StockTable()
    {
        objects[WHITE_BRUSH] = StockBrush(RGB(255, 255, 255), BS_SOLID);
        objects[LTGRAY_BRUSH] = StockBrush(RGB(192, 192, 192), BS_SOLID);
        objects[GRAY_BRUSH] = StockBrush(RGB(128, 128, 128), BS_SOLID);
        objects[DKGRAY_BRUSH] = StockBrush(RGB(64, 64, 64), BS_SOLID);
        objects[BLACK_BRUSH] = StockBrush(RGB(0, 0, 0), BS_SOLID);
        objects[NULL_BRUSH] = StockBrush(0, BS_NULL);
        objects[WHITE_PEN] = StockPen(RGB(255, 255, 255), PS_SOLID);
        objects[BLACK_PEN] = StockPen(RGB(0, 0, 0), PS_SOLID);
        objects[NULL_PEN] = StockPen(0, PS_NULL);
        // The system font is a bold sans face with a 16-pixel cell; the fixed fonts are the
        // monospaced face at the same size.
        objects[SYSTEM_FONT] = StockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
        // Aliases copy a handle, not an object, so each must come after the slot it copies is
        // filled.
        objects[DEVICE_DEFAULT_FONT] = objects[SYSTEM_FONT];
        objects[OEM_FIXED_FONT] = StockFont(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier New");
        objects[ANSI_FIXED_FONT] = objects[OEM_FIXED_FONT];
        objects[SYSTEM_FIXED_FONT] = objects[OEM_FIXED_FONT];
        // A negative height sets the em size, here 11 pixels, where the 16 above sets the whole
        // cell.
        objects[ANSI_VAR_FONT] = StockFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "Arial");
        objects[DEFAULT_GUI_FONT] = objects[ANSI_VAR_FONT];
        objects[DEFAULT_PALETTE] = AddStock(std::make_unique<CPalette>(CPalette::SystemColours()));
        // No stock index names this one-pixel bitmap, so it sits outside the array and is reached
        // through StockBitmap.
        bitmap = AddStock(CBitmap::Create(1, 1, 8, false, 1));
    }
};

StockTable& Stock()
{
    // Built on first use, and only once even if several threads arrive together, as the language
    // guarantees for local statics.
    static StockTable table;
    return table;
}

} // namespace

HBITMAP StockBitmap()
{
    return static_cast<HBITMAP>(Stock().bitmap);
}

} // namespace platform::gdi

HGDIOBJ GetStockObject(int index)
{
    // Index 9 passes this test but has no constant, so its slot still holds null.
    if (index < 0 || index >= platform::gdi::kStockCount)
        return nullptr;
    return platform::gdi::Stock().objects[index];
}
