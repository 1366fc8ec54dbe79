// The pronunciation floater over a database of its own and a real one-second clip, played on
// the headless clock: the main segment paused, resumed, stopped and played to its end; listen
// pausing it first; a record whose main segment has no length playing its whole clip; segment
// and record lists; sound and transcript names; missing clip, transcript and picture.

#include "../mci/MediaFixtures.h"
#include "../multimedia_floaters/FloaterScene.h"
#include "dbms/CDocumentWriter.h"
#include "dbms/Schema.h"
#include "engines/Mci.h"
#include "multimedia/CMMFloatLanguage.h"
#include "multimedia/CTranscriptFile.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Drives the language floater by command messages and reads the result back in two ways: from the
// floater's own state and from MCI status queries on its device name. The fixture writes a content
// database, graphics, sounds and transcripts to a scratch folder, starts the scene and opens a
// floater on one row of that database. Play commands start the clip, but it moves on only as
// RunClip advances the headless clock and pumps the messages that follow. Row numbers passed to
// Open and ShowRecord are indexes into Languages(), so the expected values in the tests come from
// that table.
constexpr const char* kTranscript
    = "Introduction: one two three.\r\nMonday: one\r\nTuesday: two\r\n";

// The three vectors run in parallel by index. Index 0 is the main segment, and the segment list
// shows the names from index 1 on. Starts and lengths are numbers as text in the clip's position
// units: start 100 with length 600 ends at 700.
struct Language {
    const char* name;
    const char* sound;
    const char* picture;
    std::vector<std::string> segmentNames;
    std::vector<std::string> starts;
    std::vector<std::string> lengths;
};

// Counts from 0, so Numbered("Segment ", 25) gives "Segment 0" to "Segment 24". The first of these
// is the main segment, which is why the list is expected to begin with "Segment 1".
std::vector<std::string> Numbered(const char* prefix, int n)
{
    std::vector<std::string> items;
    for (int i = 0; i < n; ++i)
        items.push_back(prefix + std::to_string(i));
    return items;
}

// Row 0 has four segments in the clip, row 1 an empty segment name after two, row 2 25 names
// and a main segment of no length, row 3 nothing it names exists.
const std::vector<Language>& Languages()
{
    // The order here is the record order in the view, so moving an entry changes what Open(0) to
    // Open(3) show. The tests depend on the numbers too: "Tuesday - two" runs from 300 to 300 +
    // 200 = 500.
    static const std::vector<Language> kLanguages = {
        { "Kestrelish", "tone", "ke",
            { "Introduction", "Monday - one", "Tuesday - two", "Wednesday - three" },
            { "100", "0", "300", "600" }, { "600", "200", "200", "300" } },
        { "Capitals", "LANG.WAV", "ke", { "Intro", "A", "B", "", "D" }, { "0", "0", "0", "0", "0" },
            { "900", "100", "100", "100", "100" } },
        { "Many", "tone.wav", "none", Numbered("Segment ", 25), { "0" }, { "0" } },
        { "Silent", "missing", "none", { "Intro", "Only" }, { "0", "0" }, { "500", "500" } },
    };
    return kLanguages;
}

// Returns an empty string on success. On failure the added space keeps the result non-empty even
// when AddView fails, which leaves the error text unset, so a comparison with "" still catches it.
std::string ContentDatabase(const fs::path& path)
{
    dbms::CDocumentWriter writer;
    writer.DefineField(2, "NAME", dbms::schema::kFieldWords);
    std::vector<int32_t> records;
    for (const Language& language : Languages()) {
        // Slots 0 to 20 exist. Those not assigned below stay empty in the record.
        dbms::FieldList fields(21);
        fields[0] = { "W0AU" };
        fields[1] = { "3" };
        fields[2] = { language.name };
        fields[5] = { "2.5" };
        fields[6] = { "1.25" };
        fields[8] = { "AU" };
        fields[15] = { language.sound };
        fields[16] = { language.picture };
        fields[17] = language.segmentNames;
        fields[18] = language.starts;
        fields[19] = language.lengths;
        records.push_back(writer.AddRecord(fields));
    }
    std::string error;
    return writer.AddView("W0AU", records) && writer.Write(path.string(), error) ? "" : error + " ";
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Gives "error" when the command fails, for instance for a device that is not open. That text
// equals no mode the tests look for, so a wait for "playing" to end also ends on a failed query.
std::string Status(const CString& device, const char* what)
{
    char answer[128] = {};
    const std::string command = std::string("status ") + LPCSTR(device) + " " + what;
    return mciSendString(command.c_str(), answer, sizeof answer, nullptr) == 0 ? answer : "error";
}

int Position(const CString& device)
{
    // The text "error" becomes 0 here, the same value as the start of the clip.
    return std::atoi(Status(device, "position").c_str());
}

// Moves the clock on by `ms` a few milliseconds at a time, letting the clip catch up after each
// step (its position moves, or it stops playing) before dispatching what it posted.
void RunClip(const CString& device, int ms)
{
    // The time is rounded up to whole steps: 60 takes three steps, and 50 would take three as
    // well. The tests allow one step of 20 past a segment's end for the same reason.
    constexpr int kStep = 20;
    for (int moved = 0; moved < ms; moved += kStep) {
        const std::string before = Status(device, "position");
        platform::headless::AdvanceClock(kStep);
        // This limit runs on real time, because the headless clock does not move while the loop
        // waits. A clip that plays without moving costs at most ten seconds a step instead of
        // hanging the test.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Status(device, "mode") == "playing" && Status(device, "position") == before
            && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Pumping inside the loop lets the floater handle the end of a segment before the clock
        // moves on again.
        shelltest::Pump();
    }
}

// SendMessage returns after the handler has run, so state set by the command can be read at once.
// Whatever the command posted still waits for a pump.
void Command(CMMFloatLanguage& floater, UINT id)
{
    floater.SendMessage(WM_COMMAND, id);
}

class LanguageFloater : public ::testing::Test {
protected:
    // The application object is shared by the tests of the suite, so it is shut down once, after
    // the last of them.
    static void TearDownTestSuite() { mmtest::App().ExitInstance(); }
    void SetUp() override
    {
        // An empty name means that the clip could not be made. FAIL leaves SetUp, and the test
        // body is then not run.
        const std::string tone = mcitest::Fixture("tone.wav");
        if (tone.empty())
            FAIL() << "ffmpeg is not installed, so no clip can be made (scripts/install-deps "
                      "installs it)";
        shelltest::WriteDataSet(folder);
        folder.Write("orb.ini", mmtest::kInstalledIni);
        // Comparing with "" prints the writer's error text on failure. This file and those below
        // are in place before scene.Start() at the end.
        ASSERT_EQ(ContentDatabase(folder.Path() / "gazette/content.db"), "");
        auto shade = [](int x, int y) { return uint8_t(10 + (x + y) % 190); };
        folder.Write("graphics/mmlang.bmp", shelltest::MakeBmp(252, 364, shade));
        folder.Write("graphics/buttons/langplay.bmp", shelltest::MakeBmp(77, 48, shade));
        folder.Write("graphics/buttons/listen.bmp", shelltest::MakeBmp(54, 27, shade));
        folder.Write("graphics/buttons/pgupau.bmp", shelltest::MakeBmp(34, 48, shade));
        folder.Write("graphics/buttons/pgdnau.bmp", shelltest::MakeBmp(34, 48, shade));
        folder.Write("pictures/lang/ke.dib", shelltest::MakeBmp(120, 40, shade));
        // The same sound is stored under two names: row 0 names it without an extension, row 1
        // with one in capitals. Row 3's "missing" and the picture "none" are deliberately not
        // written.
        const std::string clip = ReadAll(tone);
        folder.Write("audio/tone.wav", clip);
        folder.Write("audio/tone.txt", std::string(kTranscript));
        folder.Write("audio/LANG.WAV", clip);
        folder.Write("audio/LANG.txt", std::string("Capitals\n"));
        ASSERT_TRUE(scene.Start());
    }
    void TearDown() override
    {
        // The floater goes before the scene it was opened in is stopped.
        floater.reset();
        scene.Stop();
    }
    CMMFloatLanguage& Open(int row)
    {
        floater = scene.Open<CMMFloatLanguage>("W0AU", row);
        // EXPECT is used because ASSERT macros return without a value and so cannot stand in a
        // function returning a reference.
        EXPECT_TRUE(floater);
        return *floater;
    }

    shelltest::CScratchFolder folder { "mm-language" };
    mmtest::CScene scene;
    std::unique_ptr<CMMFloatLanguage> floater;
};

} // namespace

TEST(TranscriptFile, NamesAndTextModeLineEnds)
{
    const struct {
        const char *sound, *transcript;
    } names[] = {
        { "lang\\ca.wav", "lang\\ca.txt" },
        { "LANG.WAV", "LANG.txt" },
        { "tone", "tone.txt" },
        { "tone.wave", "tone.wave.txt" },
    };
    // Only a ".wav" ending, in either case, is replaced. Other names get ".txt" added, so
    // "tone.wave" becomes "tone.wave.txt".
    for (const auto& n : names)
        EXPECT_STREQ(CTranscriptFile::NameFor(n.sound), n.transcript) << n.sound;
    const struct {
        std::string bytes, text;
    } texts[] = {
        { "a\r\nb\r\n", "a\nb\n" },
        { "a\rb\r\r\n", "a\rb\r\n" },
        { std::string("catal\xe0\0rest", 10), "catal\xe0" },
        { "ends in CR\r", "ends in CR\r" },
    };
    // A CR is dropped only directly before an LF: in "a\rb\r\r\n" the first two stay and the third
    // goes. A NUL ends the text, and the string holding one is built with an explicit length
    // because a plain literal would stop there.
    for (const auto& t : texts)
        EXPECT_STREQ(CTranscriptFile::FromBytes(t.bytes.data(), t.bytes.size()), t.text.c_str());
    const std::string huge(CTranscriptFile::kMaxBytes + 100, 'x');
    EXPECT_EQ(CTranscriptFile::FromBytes(huge.data(), huge.size()).GetLength(),
        int(CTranscriptFile::kMaxBytes));
}

TEST_F(LanguageFloater, PauseThenPlayContinuesAndStopThenPlayStartsOver)
{
    CMMFloatLanguage& f = Open(0);
    ASSERT_FALSE(f.GetDevice().IsEmpty());
    EXPECT_EQ(f.GetSegmentStart(), 100);
    EXPECT_EQ(f.GetSegmentEnd(), 700);
    EXPECT_FALSE(f.IsPlaying()) << "nothing plays until asked";

    Command(f, CMMFloatLanguage::kPlay);
    ASSERT_TRUE(f.IsPlaying());
    RunClip(f.GetDevice(), 200);
    Command(f, CMMFloatLanguage::kPause);
    // The resume point is read straight after the command, while IsPlaying is checked only after
    // the pump. Having started at 100 and run for 200, the clip should be near 300.
    const int paused = f.GetResumeAt();
    EXPECT_GE(paused, 250);
    EXPECT_LT(paused, 700);
    shelltest::Pump();
    EXPECT_FALSE(f.IsPlaying());

    Command(f, CMMFloatLanguage::kPlay);
    ASSERT_TRUE(f.IsPlaying());
    EXPECT_GE(Position(f.GetDevice()), paused) << "play goes on from where it was paused";
    RunClip(f.GetDevice(), 60);
    EXPECT_GT(Position(f.GetDevice()), paused);

    Command(f, CMMFloatLanguage::kStop);
    EXPECT_EQ(f.GetResumeAt(), 100);
    shelltest::Pump();
    Command(f, CMMFloatLanguage::kPlay);
    EXPECT_LT(Position(f.GetDevice()), paused) << "after stop, play starts the segment over";
    // 800 is longer than the segment's 600, so it must end within this run. The limit of 720 below
    // is its end at 700 plus one step; a clip running on to its own end would go well past that.
    RunClip(f.GetDevice(), 800);
    EXPECT_FALSE(f.IsPlaying()) << "the segment played to its end";
    EXPECT_EQ(f.GetResumeAt(), 100);
    EXPECT_LE(Position(f.GetDevice()), 720) << "it stops at the segment's end, not the clip's";
}

TEST_F(LanguageFloater, ListenWhileTheMainSegmentPlaysPausesItFirst)
{
    CMMFloatLanguage& f = Open(0);
    Command(f, CMMFloatLanguage::kPlay);
    RunClip(f.GetDevice(), 100);
    // The list leaves out the main segment, so its index 1 is segment 2. SetCurSel sends no
    // notification; the listen command reads the selection itself.
    f.SegmentList().SetCurSel(1); // "Tuesday - two": 300 to 500
    Command(f, CMMFloatLanguage::kListen);
    const int paused = f.GetResumeAt();
    EXPECT_GT(paused, 100);
    EXPECT_LT(paused, 300);
    EXPECT_GE(Position(f.GetDevice()), 300);
    RunClip(f.GetDevice(), 400);
    EXPECT_FALSE(f.IsPlaying());
    EXPECT_NE(Status(f.GetDevice(), "mode"), "playing");
    EXPECT_LE(Position(f.GetDevice()), 520) << "listen plays the chosen segment only";

    Command(f, CMMFloatLanguage::kPlay);
    // Listening ended near 500, so a position between the pause point and 300 shows that play
    // moved the clip back.
    EXPECT_LT(Position(f.GetDevice()), 300) << "play continues from where listen paused it";
    EXPECT_GE(Position(f.GetDevice()), paused);
}

TEST_F(LanguageFloater, AMainSegmentOfNoLengthPlaysTheWholeClip)
{
    CMMFloatLanguage& f = Open(2);
    Command(f, CMMFloatLanguage::kPlay);
    ASSERT_TRUE(f.IsPlaying());
    RunClip(f.GetDevice(), 600);
    EXPECT_TRUE(f.IsPlaying());
    EXPECT_GT(Position(f.GetDevice()), 500);
    // Together with the 600 before, this makes 1400, more than the one-second clip lasts.
    RunClip(f.GetDevice(), 800);
    EXPECT_FALSE(f.IsPlaying()) << "the clip played to its end";
    EXPECT_EQ(f.GetResumeAt(), 0);
}

TEST_F(LanguageFloater, SegmentNamesStopAtTheFirstEmptyOneAndNeverExceedNineteen)
{
    const struct {
        int row;
        int count;
        const char* first;
    } cases[] = { { 0, 3, "Monday - one" }, { 1, 2, "A" }, { 2, 19, "Segment 1" } };
    CMMFloatLanguage& f = Open(0);
    // One floater shows the rows in turn, so names left over from the previous row would spoil the
    // counts. Row 0 has 4 - 1 = 3, row 1 stops before its empty name and never reaches "D", and
    // row 2 has 24 left, cut to 19.
    for (const auto& c : cases) {
        f.ShowRecord(c.row);
        EXPECT_EQ(f.SegmentList().GetCount(), c.count) << Languages()[size_t(c.row)].name;
        CString first;
        f.SegmentList().GetLBText(0, first);
        EXPECT_STREQ(first, c.first);
        EXPECT_EQ(f.SegmentList().GetCurSel(), 0);
    }
}

TEST_F(LanguageFloater, SoundNamesGetTheirExtensionAndTranscriptsAreReadBesideThem)
{
    const struct {
        int row;
        const char* device;
        const char* text;
    } cases[] = {
        { 0, "audio\\tone.wav", "Introduction: one two three.\nMonday: one\nTuesday: two\n" },
        { 1, "audio\\LANG.WAV", "Capitals\n" },
    };
    CMMFloatLanguage& f = Open(0);
    for (const auto& c : cases) {
        f.ShowRecord(c.row);
        EXPECT_STREQ(f.GetDevice(), c.device);
        EXPECT_STREQ(f.TextView().GetText(), c.text);
        EXPECT_EQ(f.PictureBox().GetPicture().Width(), 120);
    }
}

TEST_F(LanguageFloater, TheRecordListIsFilledOnceAndAChoiceShowsItsRow)
{
    CMMFloatLanguage& f = Open(0);
    CComboBox& list = f.RecordList();
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetCurSel(), 0);
    f.ShowRecord(1);
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetCurSel(), 1);

    // A click drops the list; a click on its third row closes it and shows row 2.
    CRect field;
    list.GetWindowRect(&field);
    platform::headless::Click(field.left + 20, field.top + field.Height() / 2);
    shelltest::Pump();
    ASSERT_TRUE(list.GetDroppedState());
    const int rowHeight = list.GetItemHeight(0);
    // The dropped rows begin at the field's lower edge, so two and a half row heights below it is
    // the middle of the third row.
    platform::headless::Click(field.left + 20, field.bottom + 2 * rowHeight + rowHeight / 2);
    shelltest::Pump();
    EXPECT_FALSE(list.GetDroppedState());
    EXPECT_EQ(f.GetCurrentRow(), 2);
    EXPECT_EQ(f.SegmentList().GetCount(), 19);

    // Down on the closed list shows the next row at once.
    list.SetFocus();
    // Keys go to the focused window, hence the SetFocus first. The selection moves from row 2 to
    // row 3.
    platform::headless::PressKey(VK_DOWN);
    platform::headless::ReleaseKey(VK_DOWN);
    shelltest::Pump();
    EXPECT_EQ(f.GetCurrentRow(), 3);
    EXPECT_EQ(list.GetCurSel(), 3);
}

TEST_F(LanguageFloater, AMissingClipTranscriptAndPictureLeaveTheFloaterUsable)
{
    CMMFloatLanguage& f = Open(3);
    EXPECT_TRUE(f.GetDevice().IsEmpty());
    EXPECT_STREQ(f.TextView().GetText(), "");
    EXPECT_TRUE(f.PictureBox().GetPicture().IsValid() == FALSE);
    for (UINT command : { CMMFloatLanguage::kPlay, CMMFloatLanguage::kPause,
             CMMFloatLanguage::kStop, CMMFloatLanguage::kListen }) {
        Command(f, command);
        EXPECT_FALSE(f.IsPlaying());
    }
    f.RecordList().SetCurSel(0);
    // SetCurSel does not tell the parent, so the notification a user's choice would cause is sent
    // by hand, with the list's id and code in wParam and its window in lParam.
    f.SendMessage(WM_COMMAND, MAKEWPARAM(CMMFloatLanguage::kRecordListId, CBN_SELCHANGE),
        LPARAM(f.RecordList().m_hWnd));
    EXPECT_EQ(f.GetCurrentRow(), 0);
    EXPECT_FALSE(f.GetDevice().IsEmpty());
}
