// The members of CString that read string resources, apart from the rest so that code using
// only the value type does not pull in the resource lookups.

#include "framework/Afx.h"
#include "framework/CString.h"
#include "platform/resource/WinResource.h"

#include <vector>

BOOL CString::LoadString(UINT nID)
{
    // LoadString truncates silently; a result that filled the buffer may have been cut short.
    for (int size = 256;; size *= 2) {
        std::vector<char> buffer(static_cast<size_t>(size));
        const int got = framework::LoadFromResourceModules(
            [&](HINSTANCE module) { return ::LoadString(module, nID, buffer.data(), size); });
        if (got < size - 1 || size >= 65536) {
            *this = CString(buffer.data(), got);
            return got > 0;
        }
    }
}

void CString::Format(UINT nFormatID, ...)
{
    CString format;
    if (!format.LoadString(nFormatID)) {
        Empty();
        return;
    }
    va_list args;
    va_start(args, nFormatID);
    FormatV(format, args);
    va_end(args);
}
