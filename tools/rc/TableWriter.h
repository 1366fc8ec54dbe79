#pragma once

#include "Resource.h"

#include <string>
#include <vector>

namespace rc {

enum class TableLinkage {
    Program, // registers itself as the resources of the program that links it
    Library, // exported by a resource library under the table symbol
};

// The C++ source of a compiled resource table: one aligned blob, a sorted index, and the
// registration or export the linkage asks for. `scriptName` only labels the file.
std::string WriteTableSource(
    const std::vector<Resource>& resources, TableLinkage linkage, const std::string& scriptName);

} // namespace rc
