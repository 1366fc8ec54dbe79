#pragma once

// The guide's page as it goes into the data set: the written page with every figure whose
// picture was not taken left out, so the page never names a picture that is not there.

#include <set>
#include <string>
#include <vector>

namespace guideshots {

// The folder of the guide's pictures, relative to the page.
constexpr const char* kPictureFolder = "guide/";

struct GuidePage {
    std::string html;
    std::vector<std::string> leftOut; // pictures the page names that were not taken
};

// Each "<figure>…</figure>" of `page` whose picture (src="guide/NAME") is not in `taken` is
// removed; the rest of the page is kept as it is. A figure without an end stays.
GuidePage MakeGuidePage(const std::string& page, const std::set<std::string>& taken);

} // namespace guideshots
