#pragma once

// One open sound or video clip: its decoder and sound output, where it stands, how it is shown,
// and the thread that plays it. Commands arrive on the user-interface thread; the playing thread
// only decodes, keeps time, queues sound and posts messages, and the pictures it decodes are
// drawn by the user-interface thread (PresentFrame), since windows belong to that thread.

#include "mci/CCommand.h"
#include "mci/Mci.h"
#include "mci/audio/CAudioOutput.h"
#include "mci/decode/CMediaDecoder.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace mci {

class CMciDevice {
public:
    // `relay`: the engine's own window, told (with `relayMessage` and this device's number)
    // when a new picture is ready to be drawn.
    CMciDevice(MCIDEVICEID id, HWND relay, UINT relayMessage);
    ~CMciDevice();
    CMciDevice(const CMciDevice&) = delete;
    CMciDevice& operator=(const CMciDevice&) = delete;

    [[nodiscard]] MCIERROR Open(const CCommand& command);
    MCIDEVICEID Id() const { return m_id; }
    const std::string& Name() const { return m_name; }
    const std::string& Alias() const { return m_alias; }

    // Runs a command of any verb but open and close; `answer` receives its result text.
    [[nodiscard]] MCIERROR Run(const CCommand& command, HWND callback, std::string& answer);
    // Stops playing (the pending play is told it was aborted).
    void Stop();
    // Draws the newest picture into the bound window, when one is waiting.
    void PresentFrame();

private:
    MCIERROR Play(const CCommand& command, HWND callback);
    MCIERROR Seek(const CCommand& command);
    MCIERROR Status(const CCommand& command, std::string& answer) const;
    MCIERROR Where(const CCommand& command, std::string& answer) const;
    MCIERROR Put(const CCommand& command);
    MCIERROR Update(const CCommand& command);
    MCIERROR Realize(const CCommand& command);
    MCIERROR Signal(const CCommand& command, HWND callback);

    void EndPlay(WPARAM code);
    void WaitForPlay();
    // `start`: the platform clock's time when the play began.
    void PlayThread(int64_t fromMs, int64_t toMs, bool repeat, bool reverse, DWORD start);
    WPARAM PlayOnce(int64_t fromMs, int64_t toMs, DWORD start);
    WPARAM PlayBackwards(int64_t fromMs, int64_t toMs, DWORD start);
    void PostSignal(int64_t ms, int64_t& lastIndex);
    bool ShowFrameAt(int64_t ms);
    void Publish(CVideoFrame& frame);
    void Draw(HDC dc, const RECT* clip);

    int64_t ToMs(uint32_t units) const;
    uint32_t ToUnits(int64_t ms) const;
    int64_t LengthMs() const;

    const MCIDEVICEID m_id;
    const HWND m_relay;
    const UINT m_relayMessage;
    std::string m_name;
    std::string m_alias;
    DeviceType m_type = DeviceType::None;
    std::atomic<TimeFormat> m_timeFormat { TimeFormat::Milliseconds }; // read by the playing thread
    CMediaDecoder m_decoder;
    CAudioOutput m_audio;
    bool m_audioTried = false; // a machine without sound is asked once per clip, not per play
    double m_frameRate = 0.0;
    int m_audioRate = 22050;
    int m_audioChannels = 1;

    HWND m_window = nullptr;
    HPALETTE m_palette = nullptr;
    RECT m_source {};
    RECT m_destination {};
    std::atomic<int> m_volume { 1000 };

    std::thread m_thread;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_playing { false };
    std::atomic<int64_t> m_positionMs { 0 };
    std::mutex m_lock; // guards the notification, the signal target and the picture
    std::condition_variable m_ended;
    HWND m_notifyWindow = nullptr; // the play waiting for its notification
    HWND m_signalWindow = nullptr;
    uint32_t m_signalEvery = 0;
    CVideoFrame m_frame;
    std::atomic<bool> m_frameWaiting { false };
};

} // namespace mci
