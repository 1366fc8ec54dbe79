// The factbook profile reader over any bytes, and the article sections made from what it read.
#include "content/Articles.h"
#include "content/Sources.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    atlasbuild::content::FactbookProfile profile;
    if (!atlasbuild::content::ParseFactbookProfile(bytes, profile))
        return 0;
    for (const auto& article : atlasbuild::content::CountryArticles(profile))
        if (article.text.size() > 4096)
            std::abort(); // every section is kept to a few pages
    return 0;
}
