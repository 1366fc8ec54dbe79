// The transcript reader over any bytes: it never reads outside them, keeps no more than it was
// given (nor more than its limit), keeps the bytes in their order, and gives back a text
// without CRs or NULs unchanged.
#include "multimedia/CTranscriptFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    const CString text = CTranscriptFile::FromBytes(bytes, size);
    const std::string_view kept(text, size_t(text.GetLength()));
    const std::string_view given(bytes ? bytes : "", std::min(size, CTranscriptFile::kMaxBytes));
    if (kept.size() > given.size())
        std::abort();
    size_t at = 0;
    for (char c : kept) {
        at = given.find(c, at);
        if (at == std::string_view::npos)
            std::abort();
        ++at;
    }
    const bool plain
        = given.find('\r') == std::string_view::npos && given.find('\0') == std::string_view::npos;
    if (plain && kept != given)
        std::abort();
    return 0;
}
