// The map view's multimedia markers as a layer that can be switched, and printing the map.
// Opening a marker's material (tool tips, clicks, the pin menu, the multimedia floater) comes
// with the multimedia floaters.

#include "app/AppAccess.h"
#include "map/CWinGAtlasBox.h"

#include <strings.h>

namespace {

constexpr UINT kMarkerClassPrefix = 12016;
constexpr UINT kPrintNotice = 12013;

} // namespace

void CWinGAtlasBox::SetMarkersVisible(BOOL visible)
{
    CString prefix;
    if (!prefix.LoadString(kMarkerClassPrefix) || prefix.IsEmpty())
        return;
    const size_t length = size_t(prefix.GetLength());
    for (int i = 0; i < GetObjectCount(); ++i)
        if (::strncasecmp(GetObjectName(i), prefix, length) == 0)
            SetObjectVisible(i, visible ? 1 : 0);
}

void CWinGAtlasBox::PrintView()
{
    HDC printer = app::CreateDefaultPrinterDC();
    if (!printer)
        return;
    CString notice;
    notice.LoadString(kPrintNotice);
    HPALETTE palette = app::GetAppPalette();
    HPALETTE previousPalette = nullptr;
    if ((::GetDeviceCaps(printer, RASTERCAPS) & RC_PALETTE) && palette) {
        previousPalette = ::SelectPalette(printer, palette, FALSE);
        ::RealizePalette(printer);
    }
    HGDIOBJ previousFont = nullptr;
    if (HFONT font = app::GetPrinterFont())
        previousFont = ::SelectObject(printer, font);
    Print(printer, nullptr, notice);
    if (previousFont)
        ::SelectObject(printer, previousFont);
    if (previousPalette)
        ::SelectPalette(printer, previousPalette, FALSE);
    ::DeleteDC(printer);
}
