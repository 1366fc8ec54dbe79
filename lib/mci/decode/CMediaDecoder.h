#pragma once

// Reads one sound or video file: its length and picture size, and from any position on its
// pictures (32-bit, stored bottom-up as a DIB is) and its sound (16-bit signed, at the rate and
// channel count asked for). No FFmpeg type shows here, so the rest of the engine stays free of
// the library.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mci {

enum class OpenResult { Ok, NotFound, NotMedia };

struct CVideoFrame {
    int width = 0;
    int height = 0;
    int64_t ptsMs = 0;
    std::vector<uint32_t> pixels; // bottom row first
};

class CMediaDecoder {
public:
    CMediaDecoder();
    ~CMediaDecoder();
    CMediaDecoder(const CMediaDecoder&) = delete;
    CMediaDecoder& operator=(const CMediaDecoder&) = delete;

    // `audioRate` and `audioChannels`: the form the sound is handed out in.
    [[nodiscard]] OpenResult Open(const std::string& path, int audioRate, int audioChannels);
    void Close();

    bool HasVideo() const;
    bool HasAudio() const;
    int Width() const;
    int Height() const;
    // Milliseconds; 0 when the file does not say.
    int64_t LengthMs() const;
    // Video frames per second (0 without video).
    double FrameRate() const;

    // Positions the file so that what is read next begins at `ms`.
    [[nodiscard]] bool Seek(int64_t ms);

    enum class ReadResult { Video, Audio, End, Error };
    // Decodes on until a picture or a piece of sound is ready: a picture goes to `frame`, sound
    // is appended to `samples` (interleaved) with `audioMs` the time of its first sample. What
    // lies before the last seek's target is dropped.
    ReadResult Read(CVideoFrame& frame, std::vector<int16_t>& samples, int64_t& audioMs);

private:
    struct CState;
    std::unique_ptr<CState> m_state;
};

} // namespace mci
