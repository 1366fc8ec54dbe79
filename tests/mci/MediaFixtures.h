#pragma once

// Small clips made with ffmpeg once per build folder, in a folder whose name has a space in it, as
// the installed data set's folders may.

#include <string>

namespace mcitest {

// "tone.wav" (1 s, 22050 Hz mono), "clip.avi" (2 s, 320 x 240, 15 frames a second, with sound),
// "small.avi" (1 s, 64 x 48), "notmedia.avi" (text), "truncated.avi" and "truncated.wav" (the
// first part of a longer clip). Empty when ffmpeg is not there.
std::string Fixture(const char* name);

} // namespace mcitest
