#pragma once

// The gazetteer's name search: a halving search over the current view of the database, whose
// rows are in ascending order of their normalised search names (field 3).

#include "framework/CString.h"

class CAtlasDataBase;
class CCharMap;

namespace gazetteer {

// The first row the halving meets whose name equals key; otherwise the first row whose name
// sorts after key, or the last row. 0 without a database or rows. A row whose name normalises
// to nothing counts as sorting before every key, so the search always ends.
int FindRow(CAtlasDataBase* database, CCharMap& charMap, const CString& key);

} // namespace gazetteer
