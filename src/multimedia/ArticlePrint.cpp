/*
 * Lays out a printed article page and draws its picture. SplitPrintPage halves the page along its
 * longer side; PrintFramedPicture decodes a picture into one such area, then adds the frame and
 * shadow around the fitted rectangle.
 */
#include "multimedia/ArticlePrint.h"

#include "app/AppAccess.h"
#include "controls/CDib.h"
#include "framework/CDC.h"
#include "multimedia/CFif32.h"
#include "multimedia/CMMFloater.h"

namespace multimedia {

namespace {

// Printed pictures are decoded at this size and depth.
constexpr int kPrintWidth = 640;
constexpr int kPrintHeight = 480;
constexpr int kPrintBits = 8;
// The printed picture's shadow width in device units.
constexpr int kShadow = 8;

// A sixteenth of each dimension off every side, rounded towards zero.
CRect Shrunk(const CRect& r)
{
    // A width of 640 gives 40 off each side, leaving 560; below 16 units nothing is taken off.
    const int dx = r.Width() / 16;
    const int dy = r.Height() / 16;
    return CRect(r.left + dx, r.top + dy, r.right - dx, r.bottom - dy);
}

} // namespace

PrintAreas SplitPrintPage(const CRect& page)
{
    CRect pictureArea = page;
    CRect textArea = page;
    if (page.Height() >= page.Width()) {
        // Both halves round towards zero, so on a page from 0 to 101 the picture ends at 51 and
        // the text starts at 50; shrinking then parts them, at 48 and 53.
        pictureArea.bottom = page.bottom + (page.top - page.bottom) / 2;
        textArea.top = page.top + page.Height() / 2;
    } else {
        pictureArea.right = page.right + (page.left - page.right) / 2;
        textArea.left = page.left + page.Width() / 2;
    }
    return { Shrunk(pictureArea), Shrunk(textArea) };
}

void PrintFramedPicture(CDC* printer, const CRect& area, const char* path)
{
    CFif32 decoder;
    // The size must be set before the palette mode, because SetPaletteMode configures the decoder
    // from the wanted depth. A non-zero depth forces palette output even on a true-colour screen.
    decoder.SetOutputSize(kPrintWidth, kPrintHeight, kPrintBits);
    decoder.SetPaletteMode(1, 2, app::GetAppPalette());
    const CDib picture(decoder.Decode(path));
    CRect pictureRect;
    if (!picture.IsValid() || !picture.GetRect(&pictureRect) || area.IsRectEmpty()
        || pictureRect.IsRectEmpty())
        return;
    const CRect at = CMMFloater::FitRect(area, pictureRect);
    picture.Draw(printer, &at, &pictureRect);
    HDC dc = printer->m_hDC;
    ::FrameRect(dc, &at, HBRUSH(::GetStockObject(BLACK_BRUSH)));
    HBRUSH shadow = HBRUSH(::GetStockObject(DKGRAY_BRUSH));
    const RECT right { at.right, at.top + kShadow, at.right + kShadow, at.bottom + kShadow };
    const RECT below { at.left + kShadow, at.bottom, at.right, at.bottom + kShadow };
    ::FillRect(dc, &right, shadow);
    ::FillRect(dc, &below, shadow);
}

} // namespace multimedia
