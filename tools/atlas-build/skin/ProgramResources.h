#pragma once

// The skin's part of the program's own resources, written into the build tree for the resource
// script: bitmap 130 (the palette), the cursors and the two list icons. The cursors and icons
// are drawn from res/skin/icons/ as res/skin/resources.txt lists them:
//
//   cursor 140 cur-drop 16 8     resource number, icon drawing, hot spot
//   icon 136 ico-tick

#include "palette/IndexedImage.h"

#include <filesystem>
#include <string>
#include <vector>

namespace atlasbuild::skin {

struct ResourceEntry {
    bool cursor = false;
    int id = 0;
    std::string drawing;
    int hotX = 0, hotY = 0;
    std::string FileName() const;
};

bool ParseResourceList(
    const std::string& text, std::vector<ResourceEntry>& out, std::string& error);

// Draws every listed cursor and icon (32 x 32, index 0 transparent).
bool DrawProgramResources(const std::filesystem::path& resources,
    std::vector<ResourceEntry>& entries, std::vector<palette::IndexedImage>& images,
    std::string& error);

// Writes palette.bmp and every listed cursor and icon into folder; false if one fails.
bool WriteProgramResources(
    const std::filesystem::path& resources, const std::filesystem::path& folder);

} // namespace atlasbuild::skin
