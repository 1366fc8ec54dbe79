#pragma once

// The User Guide's pictures: every window of the program the guide shows, each taken from the
// running program so that the guide always shows the interface as it is built.

#include <cstddef>

namespace guideshots {

class CGuideCamera;

// One picture: its file in the guide's picture folder, and how the program is brought to show
// it and photographed (false when that part of the program does not exist yet). Lines run in
// order and may leave the program as the next line expects it.
struct GuideShot {
    const char* file;
    bool (*take)(CGuideCamera& camera, const char* file);
};

extern const GuideShot kGuideShots[];
extern const size_t kGuideShotCount;

} // namespace guideshots
