#pragma once

// One command string taken apart: the verb, the device it names and the verb's parameters.
// Only the members of the command's own verb are meaningful.

#include <cstdint>
#include <string>

namespace mci {

enum class Verb {
    Open,
    Close,
    Set,
    Play,
    Stop,
    Seek,
    Status,
    SetAudio,
    Window,
    SetVideo,
    Where,
    Put,
    Realize,
    Update,
    Signal
};

enum class TimeFormat { Milliseconds, Frames };
enum class SeekTarget { Start, End, Position };
enum class StatusItem { Length, Position, Mode, Ready, TimeFormat, Volume };
enum class DeviceType { None, WaveAudio, AviVideo };

struct CRectParam {
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    int32_t d = 0;
};

struct CCommand {
    Verb verb = Verb::Open;
    std::string device; // the path for "open"; "all" may name every device for close and stop
    bool notify = false;
    bool wait = false;

    // open
    DeviceType type = DeviceType::None;
    std::string alias;

    // play
    bool hasFrom = false;
    bool hasTo = false;
    uint32_t from = 0;
    uint32_t to = 0;
    bool repeat = false;
    bool reverse = false;

    // seek
    SeekTarget seekTarget = SeekTarget::Start;
    uint32_t seekPosition = 0;

    // set
    TimeFormat timeFormat = TimeFormat::Milliseconds;

    // status
    StatusItem statusItem = StatusItem::Length;

    // setaudio
    uint32_t volume = 0;

    // window, setvideo palette, update hdc: handles written as decimal numbers
    uint64_t handle = 0;

    // where, put: the source (true) or destination rectangle; where ... max
    bool source = false;
    bool max = false;
    bool hasRect = false;
    CRectParam rect; // put: left, top, width, height; update: left, top, right, bottom

    // realize
    bool background = false;

    // update
    bool paint = false;

    // signal
    bool cancel = false;
    uint32_t every = 0;
};

} // namespace mci
