#pragma once

// Files of the project's own source tree that the content stage reads: the feature list beside
// this file and the skin's scope-button edges.

#include <filesystem>

namespace atlasbuild::content {

std::filesystem::path FeatureListFile();
std::filesystem::path ScopeHotSpotsFile();

} // namespace atlasbuild::content
