#pragma once

// The form in which the gazetteer compares place names: mapped through the character map,
// then only the ASCII letters and digits kept.

#include "framework/CString.h"

class CCharMap;

namespace gazetteer {

CString Normalize(CCharMap& charMap, const CString& text);

} // namespace gazetteer
