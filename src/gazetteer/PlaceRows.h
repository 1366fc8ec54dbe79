#pragma once

// How both place lists (gazetteer and search results) draw a row: the feature symbol of the
// row's place key, then its display name.

#include "framework/CString.h"
#include "platform/Windows.h"

class CAtlasDataBase;
class CCodeList;
class CDC;
class CDib;

namespace gazetteer {

constexpr int kSymbolSize = 16;
constexpr int kSymbolIndent = 8;
constexpr int kNameIndent = 32;

// The symbol of the feature that ends `placeKey`, from the strip `symbols` whose column i
// belongs to entry i of `features`; its second row is the selected form.
void DrawSymbol(CDC* pDC, const CCodeList& features, const CDib& symbols, int x, int y,
    bool selected, LPCSTR placeKey);

// Symbol and display name of the database row `request` asks for.
void DrawPlaceRow(CAtlasDataBase* database, const CCodeList& features, const CDib& symbols,
    LPDRAWITEMSTRUCT request);

} // namespace gazetteer
