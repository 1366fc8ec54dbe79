#pragma once

// The title sound: a short chime of plucked notes described in res/skin/title-sound.txt and
// synthesised with sox, which the setup script installs. The description is parsed into a fixed
// argument list; nothing of it reaches a shell.
//
//   length 4          seconds
//   note C3 0         a plucked note and when it starts, in seconds
//   reverb 50         reverberance, 0..100
//   fade 1.5          fade-out at the end, in seconds

#include <filesystem>
#include <string>
#include <vector>

namespace atlasbuild::skin {

struct TitleChime {
    double length = 0;
    std::vector<std::pair<std::string, double>> notes;
    int reverb = 0;
    double fade = 0;
};

bool ParseTitleChime(const std::string& text, TitleChime& out, std::string& error);

// The sox arguments (after the program name) that write the chime to path.
std::vector<std::string> SoxArguments(const TitleChime& chime, const std::filesystem::path& path);

// Synthesises the chime into path (a 22050 Hz, 16-bit mono WAV file).
bool WriteTitleSound(const std::filesystem::path& description, const std::filesystem::path& path,
    std::string& error);

} // namespace atlasbuild::skin
