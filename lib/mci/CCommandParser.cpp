/*
 * Turns one command string into a filled CCommand or an error code. Parse cuts off the verb, then
 * ParseOpen or SplitDevice separates the device from the words behind it. For an "open" those
 * words go to OpenParameters. For the other verbs Parameters loops over them, trying Flag first
 * and then VerbWord, which hands each word to the code for its verb. The bools `seen` and
 * `seenOther` belong to Parameters and carry what was read from one word to the next, until
 * Complete checks what is still missing. After an error the command may be only partly filled.
 */
#include "mci/CCommandParser.h"

#include "mci/CTokenCursor.h"

#include <utility>

namespace mci {

namespace {

// Limits handed to NextUnsigned: plain numbers go into 32-bit fields, handles may use all 64 bits.
constexpr uint64_t kMaxDword = 0xFFFFFFFFu;
constexpr uint64_t kMaxHandle = 0xFFFFFFFFFFFFFFFFull;

struct CVerbName {
    std::string_view name;
    Verb verb;
};

// Parse compares the whole first word with each name, so the order of the entries has no meaning.
// A new verb also needs a case in VerbWord if it takes words of its own, and one in Complete if it
// cannot stand without them.
constexpr CVerbName kVerbs[] = {
    { "open", Verb::Open },
    { "close", Verb::Close },
    { "set", Verb::Set },
    { "play", Verb::Play },
    { "stop", Verb::Stop },
    { "seek", Verb::Seek },
    { "status", Verb::Status },
    { "setaudio", Verb::SetAudio },
    { "window", Verb::Window },
    { "setvideo", Verb::SetVideo },
    { "where", Verb::Where },
    { "put", Verb::Put },
    { "realize", Verb::Realize },
    { "update", Verb::Update },
    { "signal", Verb::Signal },
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The result is a view into the same characters, so it lives only as long as they do. Text made of
// blanks alone comes back empty, which is why the loop tests empty() before front().
std::string_view TrimLeft(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view TrimRight(std::string_view text)
{
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// NextUnsigned fills 64 bits, and the limit passed to it is what keeps the cast from dropping any.
// `value` is written even on failure, so callers go by the returned code.
MCIERROR Unsigned(CTokenCursor& words, uint32_t& value)
{
    uint64_t v = 0;
    const MCIERROR error = words.NextUnsigned(kMaxDword, v);
    value = static_cast<uint32_t>(v);
    return error;
}

// "notify" and "wait" may follow any command; each at most once.
bool Flag(CTokenCursor& words, CCommand& command, MCIERROR& error)
{
    // Still null after the tests means that neither word is next, and the caller then tries the
    // word as one of its own.
    bool* flag = nullptr;
    if (words.Accept("notify"))
        flag = &command.notify;
    else if (words.Accept("wait"))
        flag = &command.wait;
    else
        return false;
    if (*flag)
        error = MCIERR_DUPLICATE_FLAGS;
    *flag = true;
    // True even for a repeated word, since the word has been taken. The repeat shows only in
    // `error`, which is otherwise left alone, so the caller must start it at 0.
    return true;
}

// For "at 10 20 100 50" this stores a=10, b=20, c=100, d=50. In a "put" the device reads c and d
// as width and height, giving right and bottom edges of 110 and 70.
MCIERROR Rectangle(CTokenCursor& words, CRectParam& rect)
{
    for (int32_t* v : { &rect.a, &rect.b, &rect.c, &rect.d }) {
        if (const MCIERROR error = words.NextSigned(*v))
            return error;
    }
    return 0;
}

// Numbers stay in the units of the command; the device converts them with its current time format
// and checks them against the clip's length. hasFrom is kept apart from the value because "from 0"
// differs from no "from" at all, which plays on from the current position.
MCIERROR PlayWord(CTokenCursor& words, CCommand& c)
{
    if (words.Accept("from")) {
        if (c.hasFrom)
            return MCIERR_DUPLICATE_FLAGS;
        c.hasFrom = true;
        return Unsigned(words, c.from);
    }
    if (words.Accept("to")) {
        if (c.hasTo)
            return MCIERR_DUPLICATE_FLAGS;
        c.hasTo = true;
        return Unsigned(words, c.to);
    }
    bool* flag = words.Accept("repeat") ? &c.repeat
        : words.Accept("reverse")       ? &c.reverse
                                        : nullptr;
    if (!flag)
        return MCIERR_UNRECOGNIZED_KEYWORD;
    if (*flag)
        return MCIERR_DUPLICATE_FLAGS;
    *flag = true;
    return 0;
}

MCIERROR SeekWord(CTokenCursor& words, CCommand& c, bool& seen)
{
    // A second "to" is reported as an unrecognized word here, not as a duplicate.
    if (seen || !words.Accept("to"))
        return MCIERR_UNRECOGNIZED_KEYWORD;
    seen = true;
    if (words.Accept("start")) {
        c.seekTarget = SeekTarget::Start;
        return 0;
    }
    if (words.Accept("end")) {
        c.seekTarget = SeekTarget::End;
        return 0;
    }
    // Neither named target matched, so a number has to follow, and Unsigned reports it if none
    // does.
    c.seekTarget = SeekTarget::Position;
    return Unsigned(words, c.seekPosition);
}

MCIERROR SetWord(CTokenCursor& words, CCommand& c, bool& seen)
{
    if (seen || !words.Accept("time") || !words.Accept("format"))
        return MCIERR_UNRECOGNIZED_KEYWORD;
    seen = true;
    // The two errors below tell a missing unit from a wrong one: "time format" with nothing after
    // it lacks a parameter, while "time format hours" has a bad constant.
    if (words.Accept("milliseconds") || words.Accept("ms"))
        c.timeFormat = TimeFormat::Milliseconds;
    else if (words.Accept("frames"))
        c.timeFormat = TimeFormat::Frames;
    else
        return words.AtEnd() ? MCIERR_MISSING_PARAMETER : MCIERR_BAD_CONSTANT;
    return 0;
}

// One command asks for one item. "notify" and "wait" do not count as a second, because Flag takes
// them before this is called.
MCIERROR StatusWord(CTokenCursor& words, CCommand& c, bool& seen)
{
    if (seen)
        return MCIERR_FLAGS_NOT_COMPATIBLE;
    seen = true;
    if (words.Accept("length"))
        c.statusItem = StatusItem::Length;
    else if (words.Accept("position"))
        c.statusItem = StatusItem::Position;
    else if (words.Accept("mode"))
        c.statusItem = StatusItem::Mode;
    else if (words.Accept("ready"))
        c.statusItem = StatusItem::Ready;
    else if (words.Accept("time") && words.Accept("format"))
        c.statusItem = StatusItem::TimeFormat;
    else if (words.Accept("volume"))
        c.statusItem = StatusItem::Volume;
    else
        return MCIERR_UNRECOGNIZED_KEYWORD;
    return 0;
}

// All the keywords are required, in the order given: "palette handle to 1234" matches three words
// and then reads the number. Words taken before a mismatch are not put back, so the caller must
// end the parse on an error.
MCIERROR HandleAfter(
    CTokenCursor& words, CCommand& c, bool& seen, std::initializer_list<std::string_view> keywords)
{
    if (seen)
        return MCIERR_DUPLICATE_FLAGS;
    for (std::string_view keyword : keywords) {
        if (!words.Accept(keyword))
            return MCIERR_UNRECOGNIZED_KEYWORD;
    }
    seen = true;
    return words.NextUnsigned(kMaxHandle, c.handle);
}

// "where" and "put" both name the source or the destination rectangle first, once.
bool RectangleSide(CTokenCursor& words, CCommand& c, bool& seen)
{
    if (seen)
        return false;
    if (words.Accept("source"))
        c.source = true;
    else if (!words.Accept("destination"))
        return false;
    // "destination" leaves c.source false, so only `seen` tells that a side was named at all.
    seen = true;
    return true;
}

MCIERROR WhereWord(CTokenCursor& words, CCommand& c, bool& seen)
{
    if (RectangleSide(words, c, seen))
        return 0;
    // "max" counts only once and only after a side: "source max" is accepted, "max" alone is not.
    if (seen && !c.max && words.Accept("max")) {
        c.max = true;
        return 0;
    }
    return MCIERR_UNRECOGNIZED_KEYWORD;
}

MCIERROR PutWord(CTokenCursor& words, CCommand& c, bool& seen)
{
    if (RectangleSide(words, c, seen))
        return 0;
    // Without "at", hasRect stays false and the device takes the whole picture as the rectangle.
    if (seen && !c.hasRect && words.Accept("at")) {
        c.hasRect = true;
        return Rectangle(words, c.rect);
    }
    return MCIERR_UNRECOGNIZED_KEYWORD;
}

// The three parts may come in any order. Only "hdc" is required: its flag is the `seen` that
// Complete looks at.
MCIERROR UpdateWord(CTokenCursor& words, CCommand& c, bool& seenHdc)
{
    if (!c.hasRect && words.Accept("at")) {
        c.hasRect = true;
        return Rectangle(words, c.rect);
    }
    if (words.Accept("hdc")) {
        if (seenHdc)
            return MCIERR_DUPLICATE_FLAGS;
        seenHdc = true;
        return words.NextUnsigned(kMaxHandle, c.handle);
    }
    if (!c.paint && words.Accept("paint")) {
        c.paint = true;
        return 0;
    }
    return MCIERR_UNRECOGNIZED_KEYWORD;
}

MCIERROR SignalWord(CTokenCursor& words, CCommand& c, bool& returnPosition)
{
    // "every" and "cancel" shut each other out. A zero c.every doubles as "not given yet", which
    // works only because an explicit 0 is refused below.
    if (!c.cancel && c.every == 0 && words.Accept("every")) {
        const MCIERROR error = Unsigned(words, c.every);
        return error == 0 && c.every == 0 ? MCIERR_OUTOFRANGE : error;
    }
    if (!c.cancel && c.every == 0 && words.Accept("cancel")) {
        c.cancel = true;
        return 0;
    }
    if (!returnPosition && words.Accept("return") && words.Accept("position")) {
        returnPosition = true;
        return 0;
    }
    return MCIERR_UNRECOGNIZED_KEYWORD;
}

// One word (with its arguments) of the verb's parameters.
MCIERROR VerbWord(CTokenCursor& words, CCommand& c, bool& seen, bool& seenOther)
{
    // Each case must take at least one word or return an error, or the loop in Parameters would
    // never reach the end of the text.
    switch (c.verb) {
    case Verb::Play:
        return PlayWord(words, c);
    case Verb::Seek:
        return SeekWord(words, c, seen);
    case Verb::Set:
        return SetWord(words, c, seen);
    case Verb::Status:
        return StatusWord(words, c, seen);
    case Verb::SetAudio:
        if (seen || !words.Accept("volume") || !words.Accept("to"))
            return MCIERR_UNRECOGNIZED_KEYWORD;
        seen = true;
        // Any failure to read the number becomes a bad integer, even when the number is absent.
        // The range includes both ends: 1000 passes, 1001 does not.
        return Unsigned(words, c.volume) == 0 ? (c.volume > 1000 ? MCIERR_OUTOFRANGE : 0)
                                              : MCIERR_BAD_INTEGER;
    case Verb::Window:
        return HandleAfter(words, c, seen, { "handle" });
    case Verb::SetVideo:
        return HandleAfter(words, c, seen, { "palette", "handle", "to" });
    case Verb::Where:
        return WhereWord(words, c, seen);
    case Verb::Put:
        return PutWord(words, c, seen);
    case Verb::Realize:
        if (seen)
            return MCIERR_DUPLICATE_FLAGS;
        seen = true;
        // "normal" leaves c.background false, the same result as a "realize" with no word.
        if (words.Accept("background")) {
            c.background = true;
            return 0;
        }
        return words.Accept("normal") ? 0 : MCIERR_UNRECOGNIZED_KEYWORD;
    case Verb::Update:
        return UpdateWord(words, c, seen);
    case Verb::Signal:
        return SignalWord(words, c, seenOther);
    // Close and Stop take nothing beyond "notify" and "wait", and the words of an "open" go
    // through OpenParameters instead.
    case Verb::Open:
    case Verb::Close:
    case Verb::Stop:
        break;
    }
    return MCIERR_UNRECOGNIZED_KEYWORD;
}

// What a verb needs once all its words are read.
MCIERROR Complete(CCommand& c, bool seen)
{
    // `seen` stands for a different word per verb: the side for "where" and "put", the "hdc" for
    // "update". Signal is judged by the command's own fields because SignalWord is given the other
    // bool.
    switch (c.verb) {
    case Verb::Set:
    case Verb::Status:
    case Verb::SetAudio:
    case Verb::Window:
    case Verb::SetVideo:
    case Verb::Put:
    case Verb::Seek:
    case Verb::Update:
    case Verb::Where:
        return seen ? 0 : MCIERR_MISSING_PARAMETER;
    case Verb::Signal:
        return c.cancel || c.every != 0 ? 0 : MCIERR_MISSING_PARAMETER;
    default:
        return 0;
    }
}

MCIERROR Parameters(std::string_view text, CCommand& c)
{
    CTokenCursor words(text);
    bool seen = false;
    bool seenOther = false;
    while (!words.AtEnd()) {
        MCIERROR error = 0;
        // Trying the flags first lets them stand before, between or after the verb's own words, as
        // in "play clip notify from 10".
        if (Flag(words, c, error)) {
            if (error != 0)
                return error;
            continue;
        }
        if (const MCIERROR verbError = VerbWord(words, c, seen, seenOther))
            return verbError;
    }
    return Complete(c, seen);
}

// The open parameters after a path: type, alias, shareable, notify and wait.
MCIERROR OpenParameters(std::string_view text, CCommand& c)
{
    // ParseOpen also calls this on trial splits with a throwaway command, so it must change
    // nothing but `c`.
    CTokenCursor words(text);
    while (!words.AtEnd()) {
        MCIERROR error = 0;
        if (Flag(words, c, error)) {
            if (error != 0)
                return error;
        } else if (words.Accept("type")) {
            const std::string_view type = words.Next();
            if (c.type != DeviceType::None)
                return MCIERR_DUPLICATE_FLAGS;
            if (SameWord(type, "waveaudio"))
                c.type = DeviceType::WaveAudio;
            else if (SameWord(type, "avivideo"))
                c.type = DeviceType::AviVideo;
            else
                return type.empty() ? MCIERR_MISSING_STRING_ARGUMENT : MCIERR_INVALID_DEVICE_NAME;
        } else if (words.Accept("alias")) {
            if (!c.alias.empty())
                return MCIERR_DUPLICATE_FLAGS;
            // The next word is the alias whatever it says, so "alias wait" names the device
            // "wait". Refusing an empty alias lets the test above use emptiness as "not given
            // yet".
            c.alias = std::string(words.Next());
            if (c.alias.empty())
                return MCIERR_MISSING_STRING_ARGUMENT;
        } else if (!words.Accept("shareable")) {
            return MCIERR_UNRECOGNIZED_KEYWORD;
        }
    }
    return 0;
}

DeviceType TypeFromExtension(std::string_view path)
{
    // The size test comes first because size() - 4 would wrap around for a shorter path.
    if (path.size() >= 4 && SameWord(path.substr(path.size() - 4), ".wav"))
        return DeviceType::WaveAudio;
    if (path.size() >= 4 && SameWord(path.substr(path.size() - 4), ".avi"))
        return DeviceType::AviVideo;
    return DeviceType::None;
}

} // namespace

// The names are a snapshot, so a parser must be built anew once a device has been opened or
// closed.
CCommandParser::CCommandParser(std::vector<std::string> deviceNames, FileExists fileExists)
    : m_deviceNames(std::move(deviceNames))
    , m_fileExists(std::move(fileExists))
{
}

MCIERROR CCommandParser::Parse(std::string_view text, CCommand& command) const
{
    // Clears what an earlier command left, since the code below relies on flags and values
    // starting from their defaults.
    command = CCommand {};
    text = TrimRight(TrimLeft(text));
    if (text.empty())
        return MCIERR_MISSING_COMMAND_STRING;
    CTokenCursor words(text);
    const std::string_view verb = words.Next();
    const CVerbName* found = nullptr;
    for (const CVerbName& v : kVerbs) {
        if (SameWord(v.name, verb))
            found = &v;
    }
    if (!found)
        return MCIERR_UNRECOGNIZED_COMMAND;
    command.verb = found->verb;
    // The text was trimmed, so the verb starts at offset 0 and its size is where the rest begins.
    // The rest is trimmed and tested for emptiness because ParseOpen and SplitDevice both look at
    // rest.front().
    const std::string_view rest = TrimLeft(text.substr(verb.size()));
    if (rest.empty())
        return MCIERR_MISSING_DEVICE_NAME;
    if (command.verb == Verb::Open)
        return ParseOpen(rest, command);
    std::string_view parameters;
    if (const MCIERROR error = SplitDevice(rest, command.device, parameters))
        return error;
    return Parameters(parameters, command);
}

MCIERROR CCommandParser::ParseOpen(std::string_view rest, CCommand& command) const
{
    if (rest.front() == '"') {
        std::string_view parameters;
        if (const MCIERROR error = SplitDevice(rest, command.device, parameters))
            return error;
        if (const MCIERROR error = OpenParameters(parameters, command))
            return error;
    } else {
        // The longest path that names a file and leaves only open parameters after it; when
        // none does, the whole text, so that a missing file is reported under its full name.
        command.device = std::string(rest);
        // With "C:\my clips\a.avi alias m" the whole text names no file, and the tail "m" is no
        // parameter. The next cut leaves "alias m", which parses, so the path before it is taken
        // if that file exists.
        for (size_t end = rest.size(); end > 0; --end) {
            if (end < rest.size() && !IsBlank(rest[end]))
                continue;
            const std::string path(TrimRight(rest.substr(0, end)));
            // A fresh candidate for each cut keeps the flags of a failed try out of the result.
            CCommand candidate;
            // The tail is parsed before the disk is asked, so files are looked up only for cuts
            // that could win.
            if (path.empty() || OpenParameters(rest.substr(end), candidate) != 0)
                continue;
            if (!m_fileExists(path))
                continue;
            candidate.verb = Verb::Open;
            candidate.device = path;
            command = candidate;
            break;
        }
    }
    // An explicit "type" wins; the extension is used only when none was given.
    if (command.type == DeviceType::None)
        command.type = TypeFromExtension(command.device);
    return command.type == DeviceType::None ? MCIERR_EXTENSION_NOT_FOUND : 0;
}

MCIERROR CCommandParser::SplitDevice(
    std::string_view rest, std::string& device, std::string_view& parameters) const
{
    if (rest.front() == '"') {
        const size_t close = rest.find('"', 1);
        if (close == std::string_view::npos)
            return MCIERR_NO_CLOSING_QUOTE;
        device = std::string(rest.substr(1, close - 1));
        parameters = rest.substr(close + 1);
        if (device.empty())
            return MCIERR_MISSING_DEVICE_NAME;
        // A blank or the end must follow the closing quote, so "a"b is refused. Whether a quoted
        // name is open is not checked here but by the device table.
        return parameters.empty() || IsBlank(parameters.front()) ? 0 : MCIERR_EXTRA_CHARACTERS;
    }
    size_t best = 0;
    for (const std::string& name : m_deviceNames) {
        // Skips names that cannot improve on the best so far, and empty ones too, since best
        // starts at 0.
        if (name.size() <= best || name.size() > rest.size())
            continue;
        if (!SameWord(rest.substr(0, name.size()), name))
            continue;
        // The name must end where a word ends: "clip" does not match "clip2". With "clip" and
        // "clip two" both open, "clip two from 5" raises best to 8 in either order.
        if (name.size() == rest.size() || IsBlank(rest[name.size()]))
            best = name.size();
    }
    if (best == 0) {
        // No open device has this name: its parameters could not be told from the rest of a
        // name with spaces, so the name is what is wrong.
        CTokenCursor words(rest);
        best = words.Peek().size();
        // "all" needs no open device, so "close all" gets through even when the table is empty.
        if (!SameWord(rest.substr(0, best), "all"))
            return MCIERR_INVALID_DEVICE_NAME;
    }
    device = std::string(rest.substr(0, best));
    parameters = rest.substr(best);
    return 0;
}

} // namespace mci
