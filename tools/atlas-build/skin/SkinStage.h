#pragma once

// The skin stage of the data-set build and the `skin` subcommand.

#include "CRegistry.h"
#include "skin/CSkinBuilder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace atlasbuild::skin {

// Writes every picture, the title sound and the map's symbol font into the data set; skips the work
// when the inputs are unchanged since the last run and every output exists.
bool RunSkinStage(BuildContext& ctx);

// atlas-build skin [--res DIR] [--land FILE] [--features FILE] [--out DIR] [--sheet PNG]
int RunSkinCommand(const std::vector<std::string>& args);

} // namespace atlasbuild::skin
