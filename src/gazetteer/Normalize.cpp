#include "gazetteer/Normalize.h"

#include "gazetteer/CCharMap.h"

namespace gazetteer {

CString Normalize(CCharMap& charMap, const CString& text)
{
    CString result;
    if (text.IsEmpty())
        return result;
    CString mapped;
    charMap.SetText(text);
    charMap.GetMapped(mapped);
    for (int i = 0; i < mapped.GetLength(); ++i) {
        char ch = mapped[i];
        if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))
            result += ch;
    }
    return result;
}

} // namespace gazetteer
