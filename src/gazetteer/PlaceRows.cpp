/*
 * Paints one row of a place list for both the gazetteer and the search dialog. DrawPlaceRow takes
 * the row number from the draw request, fetches the place's key and name from the database's
 * current view, and passes the key to DrawSymbol, which picks the picture by the code at the key's
 * end.
 */
#include "gazetteer/PlaceRows.h"

#include "controls/CDib.h"
#include "database/CAtlasDataBase.h"
#include "framework/CDC.h"
#include "gazetteer/CCodeList.h"

#include <cstring>
#include <strings.h>

namespace gazetteer {

namespace {

constexpr int kPlaceKeyField = 0;
constexpr short kPlaceKeyItem = 1;
constexpr int kDisplayNameField = 2;

} // namespace

void DrawSymbol(CDC* pDC, const CCodeList& features, const CDib& symbols, int x, int y,
    bool selected, LPCSTR placeKey)
{
    if (!placeKey)
        return;
    const size_t length = std::strlen(placeKey);
    // The feature code is the last two characters, so a key ending in F3 gives "F3"; a key of two
    // characters or fewer is used whole.
    const char* code = placeKey + (length > 2 ? length - 2 : 0);
    const RECT target { x, y, x + kSymbolSize, y + kSymbolSize };
    const int top = selected ? kSymbolSize : 0;
    for (int i = 0; i < features.GetCount(); ++i) {
        if (::strcasecmp(features.GetCode(i), code) != 0)
            continue;
        // Columns of the picture follow the order of the feature list, so the two must be changed
        // together. The selected versions lie one symbol height below the normal ones.
        const RECT source { kSymbolSize * i, top, kSymbolSize * (i + 1), top + kSymbolSize };
        symbols.Draw(pDC, &target, &source);
    }
}

void DrawPlaceRow(CAtlasDataBase* database, const CCodeList& features, const CDib& symbols,
    LPDRAWITEMSTRUCT request)
{
    HDC dc = request->hDC;
    const bool selected = request->itemState & ODS_SELECTED;
    // The device context is lent by the request, so its mode and text colour are put back at the
    // end.
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour
        = ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    if (database) {
        const int row = int(request->itemData);
        const RECT& r = request->rcItem;
        const CString key = database->GetField(row, kPlaceKeyField, kPlaceKeyItem);
        if (!key.IsEmpty())
            DrawSymbol(CDC::FromHandle(dc), features, symbols, r.left + kSymbolIndent, r.top,
                selected, key);
        const CString name = database->GetField(row, kDisplayNameField, 0);
        if (!name.IsEmpty())
            ::TextOut(dc, r.left + kNameIndent, r.top, name, name.GetLength());
    }
    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, oldMode);
}

} // namespace gazetteer
