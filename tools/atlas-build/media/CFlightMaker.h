#pragma once

// The video clips of the data set: for every line of build/staging/content/videos.tsv a flight in
// towards the place, its frames drawn by the map engine (atlas-build map ... render) and encoded
// by ffmpeg to an AVI (motion JPEG) that the program's media engine plays.

#include "CRegistry.h"

#include <filesystem>
#include <string>
#include <vector>

namespace atlasbuild::media {

class CFlightMaker {
public:
    explicit CFlightMaker(BuildContext& context)
        : m_context(context)
    {
    }
    bool Run();

    struct CFlight {
        std::string file;
        double lon = 0;
        double lat = 0;
        double extent = 0;
    };

private:
    bool MakeClip(const CFlight& flight) const;

    BuildContext& m_context;
};

} // namespace atlasbuild::media
