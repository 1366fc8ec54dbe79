#pragma once

// The gazetteer's name search: a halving search over the current view of the database, whose
// rows are in ascending order of their normalised search names (field 3).

#include "framework/CString.h"

class CAtlasDataBase;
class CCharMap;

namespace gazetteer {

// The first row the halving meets whose name equals key; otherwise the first row whose name
// sorts after key, or the last row. 0 without a database or rows. Rows whose names normalise
// to nothing are stepped over, so the search always ends and never lands on one if it can help.
int FindRow(CAtlasDataBase* database, CCharMap& charMap, const CString& key);

} // namespace gazetteer
