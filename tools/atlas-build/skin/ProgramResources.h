#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace atlasbuild::skin {

// The files the resource script includes, relative to the folder they are written to.
std::vector<std::string> ProgramResourceFiles();

// Writes every file of ProgramResourceFiles() into folder; false if one could not be written.
bool WriteProgramResources(const std::filesystem::path& folder);

} // namespace atlasbuild::skin
