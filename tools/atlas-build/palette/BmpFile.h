#pragma once

// 8-bit uncompressed BMP files with a 256-entry colour table: the form of every interface picture,
// of bitmap resource 130 and of the pictures the other stages write.

#include "palette/IndexedImage.h"
#include "palette/ProgramPalette.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace atlasbuild::palette {

using ColourTable = std::array<Rgb, kPaletteSize>;

// Bottom-up rows padded to whole 32-bit words, a 40-byte information header and all 256 colours.
std::vector<uint8_t> EncodeBmp(
    const IndexedImage& image, const ColourTable& colours = ProgramPalette());

// Reads an uncompressed 8-bit BMP (bottom-up or top-down, any colour count up to 256). Returns
// false for anything else, and for truncated or inconsistent files; image is then left empty.
bool DecodeBmp(std::span<const uint8_t> bytes, IndexedImage& image, ColourTable* colours = nullptr);

bool WriteBmp(const std::filesystem::path& path, const IndexedImage& image);
bool ReadBmp(
    const std::filesystem::path& path, IndexedImage& image, ColourTable* colours = nullptr);

// Writes beside the target and renames, so a reader never sees half a file; creates the folder.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);
bool ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes);

} // namespace atlasbuild::palette
