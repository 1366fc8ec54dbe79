/*
 * Reduces a name to a comparison key in two passes, so that with the built-in map "St. John's"
 * becomes "stjohns".
 */
#include "gazetteer/Normalize.h"

#include "gazetteer/CCharMap.h"

#include <string>

namespace gazetteer {

CString Normalize(CCharMap& charMap, const CString& text)
{
    if (text.IsEmpty())
        return CString();
    CString mapped;
    // This replaces the text stored in the caller's map, which is why charMap is not const.
    charMap.SetText(text);
    charMap.GetMapped(mapped);
    std::string kept;
    kept.reserve(static_cast<size_t>(mapped.GetLength()));
    for (int i = 0; i < mapped.GetLength(); ++i) {
        char ch = mapped[i];
        if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))
            kept += ch;
    }
    return CString(kept.data(), static_cast<int>(kept.size()));
}

} // namespace gazetteer
