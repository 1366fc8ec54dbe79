#pragma once

// One sound output of the machine: 16-bit samples queued to be played in real time. When no
// device will open (no sound card), the output stays closed and everything queued is dropped,
// so a clip still plays, silently, on the engine's own clock.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mci {

class CAudioOutput {
public:
    CAudioOutput() = default;
    ~CAudioOutput();
    CAudioOutput(const CAudioOutput&) = delete;
    CAudioOutput& operator=(const CAudioOutput&) = delete;

    // The rate and channel count the device plays; opening may fail, which is no error.
    bool Open(int rate, int channels);
    void Close();
    bool IsOpen() const { return m_device != 0; }

    // `volume` 0 to 1000 scales the samples.
    void Queue(const int16_t* samples, size_t count, int volume);
    // Milliseconds of sound still waiting to be played.
    int64_t QueuedMs() const;
    void Clear();

private:
    uint32_t m_device = 0;
    int m_rate = 22050;
    int m_channels = 1;
    std::vector<int16_t> m_scaled;
};

} // namespace mci
