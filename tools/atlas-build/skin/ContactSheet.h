#pragma once

// One PNG that shows the whole skin for review: every picture at 1x with its file name, strips
// cut into their state images with each state named, and the cursors and icons.

#include "skin/CSkinBuilder.h"
#include "skin/ProgramResources.h"

#include <filesystem>
#include <string>
#include <vector>

namespace atlasbuild::skin {

bool WriteContactSheet(const std::vector<BuiltPicture>& pictures,
    const std::vector<ResourceEntry>& resources,
    const std::vector<palette::IndexedImage>& resourceImages, const std::filesystem::path& png,
    std::string& error);

} // namespace atlasbuild::skin
