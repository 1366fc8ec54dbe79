#pragma once

// Reading the builder's source pictures (JPEG, PNG, BMP) as red-green-blue rows, and writing
// 24-bit BMP files.

#include "fif/CFifEncoder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace atlasbuild::pictures {

// A picture by its contents (not its name): JPEG, PNG, or an uncompressed 8- or 24-bit BMP.
bool LoadPicture(const std::filesystem::path& path, fif::FifPicture& picture, std::string& error);

// A 24-bit bottom-up BMP with the 14-byte file header.
std::vector<uint8_t> EncodeBmp24(const fif::FifPicture& picture);

// Baseline JPEG at quality 1..100 (empty on failure; optimised Huffman tables on request), and
// the best JPEG of `picture` no larger than `bytes` decoded again (empty when even quality 1 is
// larger): the yardstick the quality report holds the FIF pictures against.
std::vector<uint8_t> EncodeJpeg(
    const fif::FifPicture& picture, int quality, bool optimiseCoding = false);
fif::FifPicture JpegWithin(const fif::FifPicture& picture, size_t bytes);

// The picture sampled bilinearly to another size.
fif::FifPicture Resample(const fif::FifPicture& picture, int width, int height);

} // namespace atlasbuild::pictures
