// The command strings the program sends, and the malformed ones it must refuse without harm.
#include "mci/CCommandParser.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using mci::CCommand;
using mci::Verb;

// Stands in for the disk. "speech.wav" and "speech notify.wav" differ by a word that is also a
// flag, so the parser has to ask which file exists before it splits the string.
const std::set<std::string> kFiles = { "C:\\Atlas Data\\video\\flight one.avi",
    "C:\\Atlas Data\\audio\\speech notify.wav", "C:\\Atlas Data\\audio\\speech.wav" };

// The first argument lists the open device names, the second answers whether a file exists. One
// open name, "flight", is the beginning of another, "flight one.avi", to make a careless prefix
// match show up.
mci::CCommandParser Parser()
{
    return mci::CCommandParser(
        { "C:\\Atlas Data\\video\\flight one.avi", "C:\\Atlas Data\\video\\flight", "title" },
        [](const std::string& path) { return kFiles.count(path) != 0; });
}

// For a row with an error only the error code is compared; its verb and device are fillers.
struct CParsed {
    const char* text;
    MCIERROR error;
    Verb verb;
    const char* device;
};

TEST(CommandParser, VerbsErrorsAndDeviceNames)
{
    // Verbs, keywords and open names match in any case, but the device is returned as typed:
    // "Title". 4294967296 is one more than 32 bits can hold and counts as a bad integer, whereas a
    // readable number outside a command's limits, such as volume 1001, is out of range. A lone "-"
    // is a bad integer and not a missing one.
    const CParsed cases[] = {
        // A path with spaces is one device name, matched whole against the open devices, the
        // longest first; a shorter open name that is a prefix does not steal it.
        { "play C:\\Atlas Data\\video\\flight one.avi repeat notify", 0, Verb::Play,
            "C:\\Atlas Data\\video\\flight one.avi" },
        { "stop C:\\Atlas Data\\video\\flight", 0, Verb::Stop, "C:\\Atlas Data\\video\\flight" },
        { "STATUS Title POSITION", 0, Verb::Status, "Title" },
        { "close \"C:\\Atlas Data\\video\\flight one.avi\"", 0, Verb::Close,
            "C:\\Atlas Data\\video\\flight one.avi" },
        // Open: the whole rest is the path, unless what follows an existing file is parameters.
        { "open C:\\Atlas Data\\video\\flight one.avi", 0, Verb::Open,
            "C:\\Atlas Data\\video\\flight one.avi" },
        { "open C:\\Atlas Data\\audio\\speech notify.wav", 0, Verb::Open,
            "C:\\Atlas Data\\audio\\speech notify.wav" },
        { "open C:\\Atlas Data\\audio\\speech.wav alias s wait", 0, Verb::Open,
            "C:\\Atlas Data\\audio\\speech.wav" },
        { "open C:\\missing dir\\x.wav", 0, Verb::Open, "C:\\missing dir\\x.wav" },
        { "open C:\\missing dir\\readme.txt", MCIERR_EXTENSION_NOT_FOUND, Verb::Open, "" },
        { "", MCIERR_MISSING_COMMAND_STRING, Verb::Open, "" },
        { "   \t ", MCIERR_MISSING_COMMAND_STRING, Verb::Open, "" },
        { "rewind title", MCIERR_UNRECOGNIZED_COMMAND, Verb::Open, "" },
        { "play C:\\Atlas Data\\video\\other.avi", MCIERR_INVALID_DEVICE_NAME, Verb::Play, "" },
        { "close all", 0, Verb::Close, "all" },
        { "play", MCIERR_MISSING_DEVICE_NAME, Verb::Play, "" },
        { "play \"title", MCIERR_NO_CLOSING_QUOTE, Verb::Play, "" },
        { "play \"\"", MCIERR_MISSING_DEVICE_NAME, Verb::Play, "" },
        { "play \"title\"from 1", MCIERR_EXTRA_CHARACTERS, Verb::Play, "" },
        { "play title from", MCIERR_MISSING_PARAMETER, Verb::Play, "" },
        { "play title from x12", MCIERR_BAD_INTEGER, Verb::Play, "" },
        { "play title from 4294967296", MCIERR_BAD_INTEGER, Verb::Play, "" },
        { "play title from 1 from 2", MCIERR_DUPLICATE_FLAGS, Verb::Play, "" },
        { "play title notify notify", MCIERR_DUPLICATE_FLAGS, Verb::Play, "" },
        { "play title sideways", MCIERR_UNRECOGNIZED_KEYWORD, Verb::Play, "" },
        { "set title time format", MCIERR_MISSING_PARAMETER, Verb::Set, "" },
        { "set title time format hours", MCIERR_BAD_CONSTANT, Verb::Set, "" },
        { "setaudio title volume to 1001", MCIERR_OUTOFRANGE, Verb::SetAudio, "" },
        { "signal title every 0", MCIERR_OUTOFRANGE, Verb::Signal, "" },
        { "signal title", MCIERR_MISSING_PARAMETER, Verb::Signal, "" },
        { "put title destination at 1 2 3", MCIERR_MISSING_PARAMETER, Verb::Put, "" },
        { "put title destination at 1 2 3 -", MCIERR_BAD_INTEGER, Verb::Put, "" },
        { "update title at 0 0 5 5 paint", MCIERR_MISSING_PARAMETER, Verb::Update, "" },
        { "window title handle -1", MCIERR_BAD_INTEGER, Verb::Window, "" },
    };
    const mci::CCommandParser parser = Parser();
    for (const CParsed& c : cases) {
        // A new command for each row, so no field can be left over from the row before.
        CCommand command;
        EXPECT_EQ(parser.Parse(c.text, command), c.error) << c.text;
        if (c.error == 0) {
            EXPECT_EQ(command.verb, c.verb) << c.text;
            EXPECT_EQ(command.device, c.device) << c.text;
        }
    }
}

TEST(CommandParser, ParametersOfTheSentCommands)
{
    const mci::CCommandParser parser = Parser();
    CCommand c;

    // Both positions and the flag come from one string; wait must stay off because it was not
    // asked for.
    ASSERT_EQ(parser.Parse("play title from 1200 to 3400 notify", c), 0u);
    EXPECT_TRUE(c.hasFrom && c.hasTo && c.notify && !c.wait);
    EXPECT_EQ(c.from, 1200u);
    EXPECT_EQ(c.to, 3400u);

    // "speech.wav" exists, so the words after it are read as parameters and not as part of the
    // path. The device type is that of a wave file although the string does not name one.
    ASSERT_EQ(parser.Parse("open C:\\Atlas Data\\audio\\speech.wav alias s wait", c), 0u);
    EXPECT_EQ(c.alias, "s");
    EXPECT_TRUE(c.wait);
    EXPECT_EQ(c.type, mci::DeviceType::WaveAudio);

    // The four numbers fill the rectangle's fields in the order they are written, and a minus sign
    // is allowed, unlike in a window handle.
    ASSERT_EQ(parser.Parse("put title destination at -4 7 320 240", c), 0u);
    EXPECT_FALSE(c.source);
    EXPECT_EQ(c.rect.a, -4);
    EXPECT_EQ(c.rect.b, 7);
    EXPECT_EQ(c.rect.c, 320);
    EXPECT_EQ(c.rect.d, 240);

    // The handle is larger than 4294967295, so it would be cut short if it passed through 32 bits.
    // "paint" is accepted here because "hdc" and its number are present; without them the same
    // command lacks a parameter, as the table above shows.
    ASSERT_EQ(parser.Parse("update title at 1 2 30 40 hdc 123456789012 paint", c), 0u);
    EXPECT_EQ(c.handle, 123456789012u);
    EXPECT_EQ(c.rect.c, 30);
    EXPECT_TRUE(c.paint);

    // A palette handle arrives in the same field as a device context's, so the verb has to tell
    // which kind it is.
    ASSERT_EQ(parser.Parse("setvideo title palette handle to 77", c), 0u);
    EXPECT_EQ(c.handle, 77u);

    ASSERT_EQ(parser.Parse("where title source max", c), 0u);
    EXPECT_TRUE(c.source && c.max);

    // 1 is the smallest interval accepted, since 0 is refused as out of range. "return position"
    // stands between the number and the flag and must not hide "notify".
    ASSERT_EQ(parser.Parse("signal title every 1 return position notify", c), 0u);
    EXPECT_EQ(c.every, 1u);
    EXPECT_TRUE(c.notify);

    // A number after "to" selects the Position target and is stored in its own field, apart from
    // the from and to values of play.
    ASSERT_EQ(parser.Parse("seek title to 40", c), 0u);
    EXPECT_EQ(c.seekTarget, mci::SeekTarget::Position);
    EXPECT_EQ(c.seekPosition, 40u);
}

} // namespace
