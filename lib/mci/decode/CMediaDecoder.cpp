/*
 * Turns a media file into timed pictures and pieces of sound with FFmpeg. Open builds a CState
 * holding a decoder for the best video and the best audio stream; Read hands out what the decoders
 * have ready and feeds them another packet only when both have run dry. Seek goes to a point at or
 * before the wanted time and sets targetMs, by which the picture and sound steps drop what comes
 * too early. A null codec marks a stream as absent throughout. Nothing here locks, so calls on one
 * decoder must not overlap.
 */
#include "mci/decode/CMediaDecoder.h"

#include <algorithm>
#include <sys/stat.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace mci {

namespace {

struct CStream {
    int index = -1;
    AVCodecContext* codec = nullptr;
    AVRational timeBase { 1, 1000 };
    bool pending = false; // packets were sent since the decoder last ran dry
};

// A missing time has to stay recognisable to the callers, so it is passed through unscaled. Any
// other is converted: 50 ticks of 1/25 s become 2000.
int64_t ToMs(int64_t ts, AVRational base)
{
    return ts == AV_NOPTS_VALUE ? AV_NOPTS_VALUE : av_rescale_q(ts, base, AVRational { 1, 1000 });
}

// Fills `stream` only on full success. After a failure its codec is still null, which is how the
// other methods know that there is no such stream.
bool OpenStream(AVFormatContext* format, AVMediaType type, CStream& stream)
{
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(format, type, -1, -1, &decoder, 0);
    if (index < 0 || !decoder)
        return false;
    AVCodecContext* codec = avcodec_alloc_context3(decoder);
    if (!codec)
        return false;
    // One thread: frame threads would hold back the first pictures after an open or a seek.
    codec->thread_count = 1;
    if (avcodec_parameters_to_context(codec, format->streams[index]->codecpar) < 0
        || avcodec_open2(codec, decoder, nullptr) < 0) {
        avcodec_free_context(&codec);
        return false;
    }
    stream.index = index;
    stream.codec = codec;
    stream.timeBase = format->streams[index]->time_base;
    return true;
}

} // namespace

struct CMediaDecoder::CState {
    AVFormatContext* format = nullptr;
    CStream video;
    CStream audio;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    int audioRate = 22050;
    int audioChannels = 1;
    int64_t targetMs = 0; // what lies before this is dropped
    int64_t nextAudioMs = 0; // for sound frames that carry no time
    bool draining = false; // the file has ended; the decoders are being emptied
    bool drained = false;
    bool damaged = false; // a packet was cut short or would not decode

    // These calls accept null pointers, so a state left half built by a failing Open is released
    // in the same way as a complete one.
    ~CState()
    {
        sws_freeContext(scaler);
        swr_free(&resampler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&video.codec);
        avcodec_free_context(&audio.codec);
        avformat_close_input(&format);
    }

    bool OpenResampler()
    {
        AVChannelLayout out {};
        av_channel_layout_default(&out, audioChannels);
        const int error = swr_alloc_set_opts2(&resampler, &out, AV_SAMPLE_FMT_S16, audioRate,
            &audio.codec->ch_layout, audio.codec->sample_fmt, audio.codec->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&out);
        return error >= 0 && swr_init(resampler) >= 0;
    }

    bool ConvertPicture(CVideoFrame& out)
    {
        const int w = frame->width;
        const int h = frame->height;
        // The scaler is reused while size and format stay the same and rebuilt when a clip changes
        // them midway. Input and output sizes are equal, so only the pixel format is converted.
        scaler = sws_getCachedContext(scaler, w, h, static_cast<AVPixelFormat>(frame->format), w, h,
            AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr);
        if (!scaler || w <= 0 || h <= 0)
            return false;
        out.width = w;
        out.height = h;
        out.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        // Written upside down through a negative stride, so the rows come out bottom-up.
        uint8_t* rows[4]
            = { reinterpret_cast<uint8_t*>(out.pixels.data() + static_cast<size_t>(w) * (h - 1)),
                  nullptr, nullptr, nullptr };
        // For a 320 x 240 picture, writing begins at pixel 76480 (row 239) and steps back 1280
        // bytes a row.
        const int strides[4] = { -w * 4, 0, 0, 0 };
        return sws_scale(scaler, frame->data, frame->linesize, 0, h, rows, strides) == h;
    }

    bool ConvertSound(std::vector<int16_t>& samples, int64_t& startMs)
    {
        int64_t pts = ToMs(frame->best_effort_timestamp, audio.timeBase);
        // An undated frame is taken to follow straight on from the one before, or to begin at the
        // seek target when it is the first after a seek.
        if (pts == AV_NOPTS_VALUE)
            pts = nextAudioMs;
        const int capacity = swr_get_out_samples(resampler, frame->nb_samples);
        if (capacity <= 0)
            return false;
        std::vector<int16_t> converted(static_cast<size_t>(capacity) * audioChannels);
        uint8_t* out[1] = { reinterpret_cast<uint8_t*>(converted.data()) };
        const int count = swr_convert(resampler, out, capacity,
            const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
        if (count <= 0)
            return false;
        // Updated before the early return below, so that dropped frames still move the clock on
        // for undated ones.
        nextAudioMs = pts + static_cast<int64_t>(count) * 1000 / audioRate;
        int64_t skip = 0;
        // Cuts off the part before the target, counted in samples per channel. At 22050 Hz, a
        // piece of 4410 samples starting at 900 with target 1000 loses 100 * 22050 / 1000 = 2205
        // samples and is handed out as starting at 1000. A piece lying wholly before the target is
        // dropped.
        if (pts < targetMs)
            skip = std::min<int64_t>(count, (targetMs - pts) * audioRate / 1000);
        if (skip >= count)
            return false;
        startMs = pts + skip * 1000 / audioRate;
        samples.insert(samples.end(), converted.begin() + skip * audioChannels,
            converted.begin() + static_cast<int64_t>(count) * audioChannels);
        return true;
    }

    // Takes what one decoder has ready; true when it produced something to hand out.
    bool Receive(CStream& stream, CVideoFrame& picture, std::vector<int16_t>& samples,
        int64_t& audioMs, ReadResult& result)
    {
        while (stream.pending) {
            const int error = avcodec_receive_frame(stream.codec, frame);
            // Any error, the usual request for more input included, ends the loop until Send marks
            // the stream pending again.
            if (error < 0) {
                stream.pending = false;
                break;
            }
            bool ready = false;
            if (&stream == &video) {
                const int64_t pts = ToMs(frame->best_effort_timestamp, video.timeBase);
                picture.ptsMs = pts == AV_NOPTS_VALUE ? 0 : pts;
                const int64_t duration = ToMs(frame->pkt_duration, video.timeBase);
                // A picture is dropped only if it has ended by the target, so the one on show at
                // that moment is kept. With 40 ms pictures, the one at 960 is dropped for target
                // 1000 but kept for 990, and its ptsMs then lies before the target. A duration of
                // 0 counts as 1 ms, and an undated picture is never early.
                const bool early
                    = pts != AV_NOPTS_VALUE && pts + std::max<int64_t>(duration, 1) <= targetMs;
                ready = !early && ConvertPicture(picture);
                result = ReadResult::Video;
            } else {
                ready = ConvertSound(samples, audioMs);
                result = ReadResult::Audio;
            }
            av_frame_unref(frame);
            if (ready)
                return true;
        }
        return false;
    }

    void Send(CStream& stream, const AVPacket* pkt)
    {
        // Damaged data is skipped, and remembered: the clip then ends in a failure.
        const int error = avcodec_send_packet(stream.codec, pkt);
        // A null packet tells the decoder that the input has ended; pending must be set for it
        // too, or Receive would not fetch the frames still held inside.
        if (error >= 0 || pkt == nullptr)
            stream.pending = true;
        else if (error != AVERROR(EAGAIN) && error != AVERROR_EOF)
            damaged = true;
    }
};

CMediaDecoder::CMediaDecoder()
{
    // The library's own remarks (a damaged packet, a guessed length) would only clutter the
    // program's output; failures reach the caller as results.
    av_log_set_level(AV_LOG_QUIET);
}
// Defaulted here and not in the header, because unique_ptr can only delete CState where the type
// is complete.
CMediaDecoder::~CMediaDecoder() = default;

OpenResult CMediaDecoder::Open(const std::string& path, int audioRate, int audioChannels)
{
    // The clip open before is given up even if the new one fails. The new state stays local until
    // everything has succeeded, so each early return frees it and leaves the decoder closed.
    Close();
    struct stat info { };
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return OpenResult::NotFound;
    auto state = std::make_unique<CState>();
    state->audioRate = audioRate;
    state->audioChannels = audioChannels;
    if (avformat_open_input(&state->format, path.c_str(), nullptr, nullptr) < 0)
        return OpenResult::NotMedia;
    if (avformat_find_stream_info(state->format, nullptr) < 0)
        return OpenResult::NotMedia;
    // Either stream may be missing, so a failure here is not an error yet; the check further down
    // asks for at least one. Sound that cannot be resampled is treated as absent, and the video
    // still plays.
    OpenStream(state->format, AVMEDIA_TYPE_VIDEO, state->video);
    if (OpenStream(state->format, AVMEDIA_TYPE_AUDIO, state->audio) && !state->OpenResampler()) {
        avcodec_free_context(&state->audio.codec);
        state->audio.index = -1;
    }
    state->packet = av_packet_alloc();
    state->frame = av_frame_alloc();
    if ((!state->video.codec && !state->audio.codec) || !state->packet || !state->frame)
        return OpenResult::NotMedia;
    m_state = std::move(state);
    return OpenResult::Ok;
}

void CMediaDecoder::Close()
{
    m_state.reset();
}

bool CMediaDecoder::HasVideo() const
{
    return m_state && m_state->video.codec;
}

bool CMediaDecoder::HasAudio() const
{
    return m_state && m_state->audio.codec;
}

int CMediaDecoder::Width() const
{
    return HasVideo() ? m_state->video.codec->width : 0;
}

int CMediaDecoder::Height() const
{
    return HasVideo() ? m_state->video.codec->height : 0;
}

int64_t CMediaDecoder::LengthMs() const
{
    if (!m_state)
        return 0;
    // The container's duration is in microseconds. Without one, the first opened stream that knows
    // its length answers, video before audio.
    if (m_state->format->duration != AV_NOPTS_VALUE && m_state->format->duration > 0)
        return m_state->format->duration / 1000;
    for (const CStream* s : { &m_state->video, &m_state->audio }) {
        if (s->codec && m_state->format->streams[s->index]->duration != AV_NOPTS_VALUE)
            return ToMs(m_state->format->streams[s->index]->duration, s->timeBase);
    }
    return 0;
}

double CMediaDecoder::FrameRate() const
{
    if (!HasVideo())
        return 0.0;
    const AVStream* stream = m_state->format->streams[m_state->video.index];
    AVRational rate
        = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    return rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
}

bool CMediaDecoder::Seek(int64_t ms)
{
    if (!m_state)
        return false;
    CState& s = *m_state;
    // With stream -1 the time is in microseconds. Seeking backward lands on a point from which
    // decoding can start, often earlier than asked; targetMs then removes the surplus. The second
    // call is a fallback that also may not land after ts. If both fail, the old position's
    // bookkeeping is left as it was.
    const int64_t ts = std::max<int64_t>(ms, 0) * 1000;
    if (av_seek_frame(s.format, -1, ts, AVSEEK_FLAG_BACKWARD) < 0
        && avformat_seek_file(s.format, -1, INT64_MIN, ts, ts, 0) < 0)
        return false;
    // Flushing throws away frames from the old position and lets a decoder that was emptied at the
    // end of the file take packets again, which playing a clip twice depends on.
    for (CStream* stream : { &s.video, &s.audio }) {
        if (stream->codec)
            avcodec_flush_buffers(stream->codec);
        stream->pending = false;
    }
    // Initialised again so that samples held back from the old position do not run into the new
    // sound.
    if (s.resampler)
        swr_init(s.resampler);
    s.targetMs = std::max<int64_t>(ms, 0);
    s.nextAudioMs = s.targetMs;
    s.draining = false;
    s.drained = false;
    s.damaged = false;
    return true;
}

CMediaDecoder::ReadResult CMediaDecoder::Read(
    CVideoFrame& frame, std::vector<int16_t>& samples, int64_t& audioMs)
{
    if (!m_state)
        return ReadResult::Error;
    CState& s = *m_state;
    for (;;) {
        ReadResult result = ReadResult::End;
        // Both decoders are emptied before another packet is read, so they have room for it when
        // it is sent. Video is asked first.
        for (CStream* stream : { &s.video, &s.audio }) {
            if (stream->codec && s.Receive(*stream, frame, samples, audioMs, result))
                return result;
        }
        // Damage does not stop the reading: what can be decoded is still handed out, and Error
        // takes the place of End only here. Further calls give the same answer until a Seek clears
        // the flags.
        if (s.drained)
            return s.damaged ? ReadResult::Error : ReadResult::End;
        // Reached when the decoders have nothing left after the null packets, so the next turn of
        // the loop ends the reading.
        if (s.draining) {
            s.drained = true;
            continue;
        }
        const int error = av_read_frame(s.format, s.packet);
        if (error < 0) {
            // A read failure other than the end of the file is remembered as damage, then handled
            // like the end, so frames already in the decoders are not lost.
            if (error != AVERROR_EOF)
                s.damaged = true;
            s.draining = true;
            for (CStream* stream : { &s.video, &s.audio }) {
                if (stream->codec)
                    s.Send(*stream, nullptr);
            }
            continue;
        }
        if (s.packet->flags & AV_PKT_FLAG_CORRUPT)
            s.damaged = true;
        // Packets of streams that were not opened match neither index and are simply released.
        for (CStream* stream : { &s.video, &s.audio }) {
            if (stream->codec && s.packet->stream_index == stream->index)
                s.Send(*stream, s.packet);
        }
        av_packet_unref(s.packet);
    }
}

} // namespace mci
