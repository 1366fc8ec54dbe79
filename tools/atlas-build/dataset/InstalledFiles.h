#pragma once

// The texts the stage "dataset" installs: the settings file describing the data set's folders
// as the other stages lay them out, and the about text.

#include <string>

namespace atlasbuild::dataset {

// "orb.ini": Windows-style, CR LF line ends, folders relative to the data set ending with '\'.
std::string InstalledIni();
// "about.txt": Windows-1252, CR LF line ends.
std::string AboutText();

} // namespace atlasbuild::dataset
