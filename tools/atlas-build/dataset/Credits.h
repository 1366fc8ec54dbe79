#pragma once

// "credits.txt": every source of the data set's text, pictures, sound and map data with its
// licence, for the credits dialog. Windows-1252, CR LF line ends, with the text view's marks.

#include <string>
#include <string_view>

namespace atlasbuild::dataset {

// pictures: the picture stage's own list of its sources and photographs (UTF-8), or empty
// when that stage has not run; its sources are then named from this list alone.
std::string CreditsText(std::string_view pictures);

} // namespace atlasbuild::dataset
