/*
 * Builds two paths under ATLAS_CONTENT_SOURCE_ROOT, which is fixed when the program is compiled;
 * neither function checks that its file exists.
 */
#include "content/SourceTree.h"

namespace atlasbuild::content {

std::filesystem::path FeatureListFile()
{
    return std::filesystem::path(ATLAS_CONTENT_SOURCE_ROOT)
        / "tools/atlas-build/content/features.tsv";
}

std::filesystem::path ScopeHotSpotsFile()
{
    return std::filesystem::path(ATLAS_CONTENT_SOURCE_ROOT) / "res/skin/gazetter-hotspots.tsv";
}

} // namespace atlasbuild::content
