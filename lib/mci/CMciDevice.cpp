#include "mci/CMciDevice.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>

namespace mci {

namespace {

// Sound is queued this far ahead of the clock, so a busy machine does not make it stutter.
constexpr int64_t kAudioLeadMs = 250;
// Pictures decoded ahead of their time, at most.
constexpr size_t kFramesAhead = 4;
// A file that ends sooner than this before its stated length is damaged, not just rounded.
constexpr int64_t kShortEndMs = 250;
constexpr int kAudioRate = 22050;
// How often a play that keeps its caller waiting shows the newest picture.
constexpr DWORD kWaitStepMs = 10;

// Time goes by the platform's clock, the one the program's timers and messages use: a screen's
// real time, or the clock tests move on by hand. Counted from `start` so the clock's wrap
// after 49 days does no harm.
int64_t ElapsedSince(DWORD start)
{
    return static_cast<int64_t>(static_cast<DWORD>(GetTickCount() - start));
}

// Writes left, top, width and height, not the right and bottom edges: { 10, 20, 110, 70 } becomes
// "10 20 100 50".
std::string RectText(const RECT& r)
{
    return std::to_string(r.left) + " " + std::to_string(r.top) + " "
        + std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top);
}

// The inverse of RectText. The sums are made in 64 bits so that large values do not overflow a
// signed int on the way.
RECT FromParam(const CRectParam& p)
{
    return RECT { p.a, p.b, static_cast<LONG>(static_cast<int64_t>(p.a) + p.c),
        static_cast<LONG>(static_cast<int64_t>(p.b) + p.d) };
}

} // namespace

CMciDevice::CMciDevice(MCIDEVICEID id, HWND relay, UINT relayMessage)
    : m_id(id)
    , m_relay(relay)
    , m_relayMessage(relayMessage)
{
}

// A std::thread destroyed while still joinable ends the program, so the play is joined first.
CMciDevice::~CMciDevice()
{
    Stop();
}

MCIERROR CMciDevice::Open(const CCommand& command)
{
    const std::string path = platform::ResolvePath(command.device.c_str());
    // Sound goes out in stereo when the clip has it; the decoder mixes anything else to fit.
    switch (m_decoder.Open(path, kAudioRate, 2)) {
    case OpenResult::NotFound:
        return MCIERR_FILE_NOT_FOUND;
    case OpenResult::NotMedia:
        return MCIERR_INVALID_FILE;
    case OpenResult::Ok:
        break;
    }
    // Kept as written in the command, not as the resolved path, since later commands name the
    // device by that text.
    m_name = command.device;
    m_alias = command.alias;
    m_type = command.type;
    m_frameRate = m_decoder.FrameRate();
    m_audioRate = kAudioRate;
    m_audioChannels = 2;
    m_timeFormat
        = m_decoder.HasVideo() && m_frameRate > 0 ? TimeFormat::Frames : TimeFormat::Milliseconds;
    m_source = RECT { 0, 0, m_decoder.Width(), m_decoder.Height() };
    m_destination = m_source;
    if (m_decoder.HasVideo())
        ShowFrameAt(0);
    return 0;
}

int64_t CMciDevice::LengthMs() const
{
    return m_decoder.LengthMs();
}

int64_t CMciDevice::ToMs(uint32_t units) const
{
    if (m_timeFormat == TimeFormat::Frames && m_frameRate > 0)
        return static_cast<int64_t>(std::llround(units * 1000.0 / m_frameRate));
    return units;
}

uint32_t CMciDevice::ToUnits(int64_t ms) const
{
    if (m_timeFormat == TimeFormat::Frames && m_frameRate > 0)
        // A millisecond stands for the whole of it, so a frame's own start (rounded to the
        // millisecond by ToMs) reads back as that frame.
        return static_cast<uint32_t>(
            std::floor((std::max<int64_t>(ms, 0) + 0.5) * m_frameRate / 1000.0));
    return static_cast<uint32_t>(std::max<int64_t>(ms, 0));
}

MCIERROR CMciDevice::Run(const CCommand& c, HWND callback, std::string& answer)
{
    switch (c.verb) {
    case Verb::Play:
        return Play(c, callback);
    case Verb::Stop:
        Stop();
        return 0;
    case Verb::Seek:
        return Seek(c);
    case Verb::Set:
        if (c.timeFormat == TimeFormat::Frames && !m_decoder.HasVideo())
            return MCIERR_BAD_CONSTANT;
        m_timeFormat = c.timeFormat;
        return 0;
    case Verb::Status:
        return Status(c, answer);
    case Verb::SetAudio:
        m_volume = static_cast<int>(c.volume);
        return 0;
    case Verb::Window:
        if (!m_decoder.HasVideo())
            return MCIERR_UNSUPPORTED_FUNCTION;
        m_window = reinterpret_cast<HWND>(static_cast<uintptr_t>(c.handle));
        return 0;
    case Verb::SetVideo:
        if (!m_decoder.HasVideo())
            return MCIERR_UNSUPPORTED_FUNCTION;
        m_palette = reinterpret_cast<HPALETTE>(static_cast<uintptr_t>(c.handle));
        return 0;
    case Verb::Where:
        return Where(c, answer);
    case Verb::Put:
        return Put(c);
    case Verb::Realize:
        return Realize(c);
    case Verb::Update:
        return Update(c);
    case Verb::Signal:
        return Signal(c, callback);
    case Verb::Open:
    case Verb::Close:
        break;
    }
    return MCIERR_UNRECOGNIZED_COMMAND;
}

MCIERROR CMciDevice::Play(const CCommand& c, HWND callback)
{
    // Sound has no backward play; a video plays its pictures backwards without it.
    if (c.reverse && !(m_decoder.HasVideo() && m_frameRate > 0))
        return MCIERR_UNSUPPORTED_FUNCTION;
    const int64_t length = LengthMs();
    const int64_t from = c.hasFrom ? ToMs(c.from) : m_positionMs.load();
    const int64_t to = c.hasTo ? ToMs(c.to) : (c.reverse ? 0 : length);
    if (from > length || to > length || (c.reverse ? to > from : to < from))
        return MCIERR_OUTOFRANGE;
    EndPlay(MCI_NOTIFY_SUPERSEDED);
    // The sound device is opened at the first play, not at the open: closing it waits for its
    // thread, which a clip that is only shown should not cost.
    if (m_decoder.HasAudio() && !m_audioTried)
        m_audio.Open(m_audioRate, m_audioChannels);
    m_audioTried = true;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_notifyWindow = c.notify ? callback : nullptr;
    }
    m_stop = false;
    m_playing = true;
    // The play starts now, not when its thread first looks at the clock.
    m_positionMs = from;
    m_thread = std::thread(
        &CMciDevice::PlayThread, this, from, to, c.repeat && !c.wait, c.reverse, GetTickCount());
    if (c.wait)
        WaitForPlay();
    return 0;
}

// Blocks the caller until the play ends, drawing its pictures meanwhile: the caller is the
// thread the windows belong to, and it dispatches nothing else while it waits. It sleeps the
// platform's sleep, so where the clock only moves when told (tests), waiting moves it; then
// it gives the playing thread its turn to catch up.
void CMciDevice::WaitForPlay()
{
    while (m_playing) {
        Sleep(kWaitStepMs);
        PresentFrame();
        std::unique_lock<std::mutex> guard(m_lock);
        m_ended.wait_for(
            guard, std::chrono::milliseconds(kWaitStepMs), [this] { return !m_playing; });
    }
    if (m_thread.joinable())
        m_thread.join();
}

void CMciDevice::Stop()
{
    EndPlay(MCI_NOTIFY_ABORTED);
}

// Ends a play under way (or collects one that ended by itself); a notification still owed is
// posted with `code`.
void CMciDevice::EndPlay(WPARAM code)
{
    // The order matters: the thread sees m_stop and leaves the notification alone, the join makes
    // sure it has finished, and what is still in m_notifyWindow is then posted here. A play that
    // ended by itself has already taken the window out, so nothing is posted twice.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    m_stop = false;
    m_audio.Clear();
    HWND owed = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::swap(owed, m_notifyWindow);
    }
    if (owed)
        PostMessage(owed, MM_MCINOTIFY, code, static_cast<LPARAM>(m_id));
}

void CMciDevice::PlayThread(int64_t fromMs, int64_t toMs, bool repeat, bool reverse, DWORD start)
{
    auto once = [&] {
        return reverse ? PlayBackwards(fromMs, toMs, start) : PlayOnce(fromMs, toMs, start);
    };
    WPARAM code = once();
    while (repeat && code == MCI_NOTIFY_SUCCESSFUL && !m_stop && toMs != fromMs) {
        start = GetTickCount();
        code = once();
    }
    HWND owed = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_stop)
            std::swap(owed, m_notifyWindow);
        m_playing = false;
    }
    m_ended.notify_all();
    if (owed)
        PostMessage(owed, MM_MCINOTIFY, code, static_cast<LPARAM>(m_id));
}

WPARAM CMciDevice::PlayOnce(int64_t fromMs, int64_t toMs, DWORD start)
{
    if (!m_decoder.Seek(fromMs))
        return MCI_NOTIFY_FAILURE;
    m_audio.Clear();
    m_positionMs = fromMs;
    std::deque<CVideoFrame> frames;
    std::vector<int16_t> samples;
    int64_t audioUntil = fromMs;
    int64_t mediaEnd = fromMs;
    int64_t lastSignal = -1;
    bool ended = false;
    const double frameMs = m_frameRate > 0 ? 1000.0 / m_frameRate : 0.0;
    while (!m_stop) {
        const int64_t now = std::min(fromMs + ElapsedSince(start), toMs);
        while (!ended && frames.size() < kFramesAhead
            && ((m_decoder.HasVideo() && frames.empty())
                || (m_decoder.HasAudio() && audioUntil - now < kAudioLeadMs))) {
            CVideoFrame frame;
            int64_t audioMs = 0;
            samples.clear();
            switch (m_decoder.Read(frame, samples, audioMs)) {
            case CMediaDecoder::ReadResult::Video:
                mediaEnd = std::max<int64_t>(mediaEnd, frame.ptsMs + static_cast<int64_t>(frameMs));
                if (frame.ptsMs < toMs)
                    frames.push_back(std::move(frame));
                break;
            case CMediaDecoder::ReadResult::Audio: {
                const int64_t count = static_cast<int64_t>(samples.size()) / m_audioChannels;
                const int64_t endMs = audioMs + count * 1000 / m_audioRate;
                mediaEnd = std::max(mediaEnd, endMs);
                const int64_t keep
                    = std::clamp<int64_t>((toMs - audioMs) * m_audioRate / 1000, 0, count);
                m_audio.Queue(
                    samples.data(), static_cast<size_t>(keep * m_audioChannels), m_volume);
                audioUntil = std::max(audioUntil, std::min(endMs, toMs));
                break;
            }
            case CMediaDecoder::ReadResult::End:
                ended = true;
                break;
            case CMediaDecoder::ReadResult::Error:
                return MCI_NOTIFY_FAILURE;
            }
        }
        while (frames.size() > 1 && frames[1].ptsMs <= now)
            frames.pop_front(); // late: skip to the picture that is due
        if (!frames.empty() && frames.front().ptsMs <= now) {
            Publish(frames.front());
            frames.pop_front();
        }
        m_positionMs = now;
        PostSignal(now, lastSignal);
        m_ended.notify_all(); // a caller waiting for the play may move on
        // A clip found to end early fails even when the clock has already passed its end.
        if (ended && frames.empty() && now >= mediaEnd) {
            m_positionMs = std::min(mediaEnd, toMs);
            return mediaEnd + kShortEndMs < toMs ? MCI_NOTIFY_FAILURE : MCI_NOTIFY_SUCCESSFUL;
        }
        if (now >= toMs)
            return MCI_NOTIFY_SUCCESSFUL;
        // Only a pause until the next look at the clock: how long it was comes from the clock.
        int64_t sleep = 10;
        if (!frames.empty())
            sleep = std::clamp<int64_t>(frames.front().ptsMs - now, 1, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(sleep));
    }
    return MCI_NOTIFY_ABORTED;
}

// Each picture is decoded at its own time as the clock runs back.
WPARAM CMciDevice::PlayBackwards(int64_t fromMs, int64_t toMs, DWORD start)
{
    const double frameMs = 1000.0 / m_frameRate;
    int64_t lastSignal = -1;
    int64_t shown = -1;
    while (!m_stop) {
        const int64_t now = std::max(fromMs - ElapsedSince(start), toMs);
        const auto frame = static_cast<int64_t>(now / frameMs);
        if (frame != shown) {
            shown = frame;
            if (!ShowFrameAt(static_cast<int64_t>(std::ceil(frame * frameMs))))
                return MCI_NOTIFY_FAILURE;
        }
        m_positionMs = now;
        PostSignal(now, lastSignal);
        m_ended.notify_all();
        if (now <= toMs)
            return MCI_NOTIFY_SUCCESSFUL;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return MCI_NOTIFY_ABORTED;
}

// Signals mark multiples of the interval: with one every 10 units, position 25 gives index 2 and
// posts 20. Multiples passed between two calls are not made up for.
void CMciDevice::PostSignal(int64_t ms, int64_t& lastIndex)
{
    HWND window = nullptr;
    uint32_t every = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        window = m_signalWindow;
        every = m_signalEvery;
    }
    if (!window || every == 0)
        return;
    const uint32_t units = ToUnits(ms);
    const int64_t index = units / every;
    if (index == lastIndex)
        return;
    lastIndex = index;
    PostMessage(window, MM_MCISIGNAL, static_cast<WPARAM>(m_id),
        static_cast<LPARAM>(static_cast<uint64_t>(index) * every));
}

// Swaps rather than copies, so the caller's frame holds the old picture afterwards. The flag
// allows one relay message at a time: pictures that come before it is handled replace each other,
// and the newest is drawn.
void CMciDevice::Publish(CVideoFrame& frame)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::swap(m_frame, frame);
    }
    if (!m_frameWaiting.exchange(true) && m_relay)
        PostMessage(m_relay, m_relayMessage, static_cast<WPARAM>(m_id), 0);
}

// Decodes the picture that stands at `ms` (while nothing plays) and shows it.
bool CMciDevice::ShowFrameAt(int64_t ms)
{
    // PlayBackwards calls this too, on the play thread. Sound met before the picture is thrown
    // away.
    if (!m_decoder.Seek(ms))
        return false;
    std::vector<int16_t> samples;
    for (;;) {
        CVideoFrame frame;
        int64_t audioMs = 0;
        samples.clear();
        const CMediaDecoder::ReadResult r = m_decoder.Read(frame, samples, audioMs);
        if (r == CMediaDecoder::ReadResult::Video) {
            Publish(frame);
            return true;
        }
        if (r != CMediaDecoder::ReadResult::Audio)
            return false;
    }
}

MCIERROR CMciDevice::Seek(const CCommand& c)
{
    // The play thread shares the decoder, so it has to be gone before ShowFrameAt seeks in it.
    // Even a seek refused below has stopped the play.
    Stop();
    const int64_t length = LengthMs();
    int64_t target = 0;
    if (c.seekTarget == SeekTarget::End)
        target = length;
    else if (c.seekTarget == SeekTarget::Position)
        target = ToMs(c.seekPosition);
    if (target > length)
        return MCIERR_OUTOFRANGE;
    if (m_decoder.HasVideo()) {
        // The last picture begins one frame before the end.
        const int64_t last
            = m_frameRate > 0 ? length - static_cast<int64_t>(1000.0 / m_frameRate) : length;
        // With a length of 10000 ms at 10 frames a second, a seek to the end shows the picture at
        // 9900, yet the position becomes 10000.
        ShowFrameAt(std::clamp<int64_t>(target, 0, std::max<int64_t>(last, 0)));
    }
    m_positionMs = target;
    return 0;
}

MCIERROR CMciDevice::Status(const CCommand& c, std::string& answer) const
{
    switch (c.statusItem) {
    case StatusItem::Length:
        answer = std::to_string(ToUnits(LengthMs()));
        break;
    case StatusItem::Position:
        answer = std::to_string(ToUnits(m_positionMs));
        break;
    case StatusItem::Mode:
        answer = m_playing ? "playing" : "stopped";
        break;
    case StatusItem::Ready:
        answer = "true";
        break;
    case StatusItem::TimeFormat:
        answer = m_timeFormat == TimeFormat::Frames ? "frames" : "milliseconds";
        break;
    case StatusItem::Volume:
        answer = std::to_string(m_volume.load());
        break;
    }
    return 0;
}

MCIERROR CMciDevice::Where(const CCommand& c, std::string& answer) const
{
    if (!m_decoder.HasVideo())
        return MCIERR_UNSUPPORTED_FUNCTION;
    if (c.max)
        answer = RectText(RECT { 0, 0, m_decoder.Width(), m_decoder.Height() });
    else
        answer = RectText(c.source ? m_source : m_destination);
    return 0;
}

MCIERROR CMciDevice::Put(const CCommand& c)
{
    if (!m_decoder.HasVideo())
        return MCIERR_UNSUPPORTED_FUNCTION;
    const RECT whole { 0, 0, m_decoder.Width(), m_decoder.Height() };
    const RECT r = c.hasRect ? FromParam(c.rect) : whole;
    if (c.hasRect && (c.rect.c < 0 || c.rect.d < 0))
        return MCIERR_OUTOFRANGE;
    (c.source ? m_source : m_destination) = r;
    return 0;
}

MCIERROR CMciDevice::Realize(const CCommand& c)
{
    if (!m_decoder.HasVideo())
        return MCIERR_UNSUPPORTED_FUNCTION;
    if (!m_palette || !m_window || !IsWindow(m_window))
        return 0;
    HDC dc = GetDC(m_window);
    HPALETTE old = SelectPalette(dc, m_palette, c.background ? TRUE : FALSE);
    RealizePalette(dc);
    // The old palette goes back before the DC is released, so m_palette is not left selected in
    // it.
    SelectPalette(dc, old, TRUE);
    ReleaseDC(m_window, dc);
    return 0;
}

MCIERROR CMciDevice::Update(const CCommand& c)
{
    if (!m_decoder.HasVideo())
        return MCIERR_UNSUPPORTED_FUNCTION;
    HDC dc = reinterpret_cast<HDC>(static_cast<uintptr_t>(c.handle));
    if (!dc)
        return MCIERR_MISSING_PARAMETER;
    const RECT clip { c.rect.a, c.rect.b, c.rect.c, c.rect.d };
    Draw(dc, c.hasRect ? &clip : nullptr);
    return 0;
}

MCIERROR CMciDevice::Signal(const CCommand& c, HWND callback)
{
    // The play thread reads both values in PostSignal, so they change together under the lock.
    std::lock_guard<std::mutex> guard(m_lock);
    m_signalEvery = c.cancel ? 0 : c.every;
    m_signalWindow = c.cancel ? nullptr : callback;
    return 0;
}

void CMciDevice::PresentFrame()
{
    // Cleared before the drawing, so a picture published meanwhile posts a new message. A message
    // left over after WaitForPlay has drawn its picture finds the flag clear and does nothing.
    if (!m_frameWaiting.exchange(false))
        return;
    if (!m_window || !IsWindow(m_window))
        return;
    HDC dc = GetDC(m_window);
    if (dc) {
        Draw(dc, nullptr);
        ReleaseDC(m_window, dc);
    }
}

void CMciDevice::Draw(HDC dc, const RECT* clip)
{
    // Held through the drawing, as Publish could otherwise swap the pixels away in the middle of
    // it.
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_frame.pixels.empty())
        return;
    const int saved = SaveDC(dc);
    if (clip)
        IntersectClipRect(dc, clip->left, clip->top, clip->right, clip->bottom);
    if (m_palette)
        SelectPalette(dc, m_palette, TRUE);
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = m_frame.width;
    info.bmiHeader.biHeight = m_frame.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // The positive biHeight declares the rows bottom-up. In a picture 240 rows high, source rows 0
    // to 100 start at 240 - 100 = 140.
    const RECT& s = m_source;
    const RECT& d = m_destination;
    // The source's top is counted from the picture's bottom row, as for any bottom-up DIB.
    StretchDIBits(dc, d.left, d.top, d.right - d.left, d.bottom - d.top, s.left,
        m_frame.height - s.bottom, s.right - s.left, s.bottom - s.top, m_frame.pixels.data(), &info,
        DIB_RGB_COLORS, SRCCOPY);
    RestoreDC(dc, saved);
}

} // namespace mci
