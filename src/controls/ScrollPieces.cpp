/*
 * Draws one scroll-bar piece per call: itemID picks a cell of the button picture or a groove
 * filled in three strips, and ODS_SELECTED picks the pressed look of arrows and grooves.
 */
#include "controls/ScrollPieces.h"

#include "framework/CDC.h"

namespace controls {

namespace {

constexpr int kCell = 17;
constexpr int kMargin = 6;

void DrawCell(const DRAWITEMSTRUCT& request, const CDib& picture, int column, int row)
{
    // Column 2, row 1 covers x from 34 to 51 and y from 17 to 34.
    const RECT cell { column * kCell, row * kCell, (column + 1) * kCell, (row + 1) * kCell };
    picture.Draw(CDC::FromHandle(request.hDC), &request.rcItem, &cell);
}

void FillWith(HDC dc, const RECT& r, COLORREF colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &r, brush);
    ::DeleteObject(brush);
}

void DrawGroove(const DRAWITEMSTRUCT& request, bool pressed, COLORREF edge)
{
    const RECT& r = request.rcItem;
    const RECT left { r.left, r.top, r.left + kMargin, r.bottom };
    const RECT right { r.right - kMargin, r.top, r.right, r.bottom };
    // A groove 17 wide keeps 17 - 6 - 6 = 5 pixels for the middle.
    const RECT middle { r.left + kMargin, r.top, r.right - kMargin, r.bottom };
    FillWith(request.hDC, left, edge);
    FillWith(request.hDC, right, edge);
    // On a palette display PALETTERGB takes the nearest colour of the DC's palette instead of a
    // dithered one.
    FillWith(request.hDC, middle, pressed ? PALETTERGB(90, 107, 115) : PALETTERGB(123, 132, 173));
}

} // namespace

void DrawScrollPiece(const DRAWITEMSTRUCT& request, const CDib& picture, COLORREF edge)
{
    const bool pressed = request.itemState & ODS_SELECTED;
    switch (request.itemID) {
    case 0:
        DrawCell(request, picture, 0, pressed ? 1 : 0);
        break;
    case 1:
        DrawCell(request, picture, 1, pressed ? 1 : 0);
        break;
    case 2:
    case 3:
        DrawGroove(request, pressed, edge);
        break;
    case 4:
    case 5:
        // The thumb looks the same whether pressed or not.
        DrawCell(request, picture, 2, 1);
        break;
    default:
        break;
    }
}

} // namespace controls
