/*
 * Plays 16-bit samples through an SDL device that is fed by queueing, not by a callback. A device
 * number of 0 means closed; Queue and Clear then do nothing and QueuedMs answers 0, so callers
 * need not check first. Open also stores the rate and channel count, from which QueuedMs turns
 * bytes into time.
 */
#include "mci/audio/CAudioOutput.h"

#include <SDL.h>
#include <mutex>

namespace mci {

namespace {

// SDL's audio part is started once for the process and left running: starting and stopping it
// per clip would cost more than a clip's own opening.
bool StartAudio()
{
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] { started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; });
    return started;
}

} // namespace

CAudioOutput::~CAudioOutput()
{
    Close();
}

bool CAudioOutput::Open(int rate, int channels)
{
    Close();
    m_rate = rate;
    m_channels = channels;
    if (!StartAudio())
        return false;
    SDL_AudioSpec want {};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    SDL_AudioSpec have {};
    // The last argument allows no changes to the format, so SDL converts for the hardware itself
    // and the queue stays in the requested form.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0)
        return false;
    // SDL opens a device paused; without this call queued sound would never play.
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void CAudioOutput::Close()
{
    if (m_device != 0)
        SDL_CloseAudioDevice(m_device);
    m_device = 0;
}

void CAudioOutput::Queue(const int16_t* samples, size_t count, int volume)
{
    if (m_device == 0 || count == 0)
        return;
    m_scaled.assign(samples, samples + count);
    if (volume < 1000) {
        for (int16_t& s : m_scaled)
            s = static_cast<int16_t>(s * volume / 1000);
    }
    SDL_QueueAudio(m_device, m_scaled.data(), static_cast<Uint32>(count * sizeof(int16_t)));
}

int64_t CAudioOutput::QueuedMs() const
{
    if (m_device == 0)
        return 0;
    const int64_t bytes = SDL_GetQueuedAudioSize(m_device);
    // Two bytes a sample: at 22050 Hz mono, 44100 queued bytes are 1000 ms.
    return bytes * 1000 / (static_cast<int64_t>(m_rate) * m_channels * 2);
}

void CAudioOutput::Clear()
{
    if (m_device != 0)
        SDL_ClearQueuedAudio(m_device);
}

} // namespace mci
