#pragma once

// Runs the outside tools the media stage uses (espeak-ng, ffmpeg, atlas-build itself) with an
// argument vector and no shell, so no text from a manifest is ever interpreted as a command.

#include <functional>
#include <string>
#include <vector>

namespace atlasbuild::media {

// True when the program ran and exited with 0; its output goes nowhere.
bool RunProgram(const std::vector<std::string>& args);

// Runs `work(i)` for i in [0, count) on `jobs` threads; false when any call answered false.
bool ForEachParallel(size_t count, unsigned jobs, const std::function<bool(size_t)>& work);

// The lines of a tab-separated manifest after its "#" header, split into fields.
bool ReadTsv(const std::string& path, std::vector<std::vector<std::string>>& rows);

} // namespace atlasbuild::media
