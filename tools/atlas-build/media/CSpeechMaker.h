#pragma once

// The spoken sound files of the data set: every segment of build/staging/content/audio.tsv spoken
// with espeak-ng, the segments of one file joined with a short pause between them, the
// transcript beside each file, and the measured start and length of every segment in
// build/staging/media/clips.tsv.

#include "CRegistry.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace atlasbuild::media {

class CSpeechMaker {
public:
    explicit CSpeechMaker(BuildContext& context)
        : m_context(context)
    {
    }
    bool Run();

    struct CSegment {
        int index = 0;
        std::string voice;
        std::string text;
        std::string shown1252; // hex bytes
    };
    struct CTiming {
        int segment = 0;
        int64_t startMs = 0;
        int64_t lengthMs = 0;
    };

private:
    bool MakeFile(const std::string& file, const std::vector<CSegment>& segments,
        std::vector<CTiming>& timings) const;
    bool Speak(const CSegment& segment, const std::filesystem::path& scratch,
        std::vector<int16_t>& samples) const;
    void ReadOldTimings();
    bool WriteTimings(const std::map<std::string, std::vector<CTiming>>& timings) const;

    BuildContext& m_context;
    std::map<std::string, std::vector<CTiming>> m_oldTimings;
};

// A relative path that stays inside its folder: no "..", no root, no empty part.
bool IsSafeRelative(const std::string& path);
// "4142" to "AB"; empty for text that is not whole hex bytes.
std::string FromHex(const std::string& hex);

} // namespace atlasbuild::media
