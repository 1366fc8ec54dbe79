#include "dialogs/CColourSettingsFile.h"
#include "dialogs/CLayerSettingsFile.h"
#include "dialogs/CSettingsFileText.h"
#include "framework/CHandleMap.h"
#include "map/CAtlasBox.h"
#include "map/CWorldBuilder.h"
#include "platform/backend/headless/HeadlessScreen.h"
#include "vmap/CMapWriter.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void Spill(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder of its own for every test.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "settings-files-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder()
    {
        fs::permissions(path, fs::perms::owner_all);
        fs::remove_all(path);
    }
    fs::path path;
};

// The layer and colour files written from a map window's class list and read back into it
// through the same operations the dialogs use.
class SettingsFilesOnMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The map the map stage builds from the fixture sources, with the program's own classes.
        const fs::path fixtures = fs::path(ATLAS_SOURCE_DIR) / "tests/fixtures/map";
        atlasbuild::map::WorldSources sources;
        sources.worldAtlas = fixtures / "world";
        sources.countries = fixtures / "world/countries.json";
        sources.places = fixtures / "places.tsv";
        vmap::MapModel model;
        ASSERT_TRUE(atlasbuild::map::CWorldBuilder(nullptr).Build(sources, model));
        m_map = m_folder.path / "fixture.map";
        ASSERT_TRUE(vmap::CMapWriter::WriteFile(model, m_map.string()));
        WNDCLASS wc {};
        wc.lpfnWndProc = ::DefWindowProc;
        wc.lpszClassName = "SettingsFilesParent";
        RegisterClass(&wc);
        m_parent = CreateWindowEx(0, "SettingsFilesParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 320,
            240, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_parent);
        m_parentWnd.Attach(m_parent);
        ASSERT_TRUE(m_box.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 240), &m_parentWnd, 0));
        m_box.OpenMap(m_map.string().c_str());
        platform::headless::PumpMessages();
        ASSERT_GE(m_box.GetObjectCount(), 3);
    }
    void TearDown() override
    {
        m_box.DestroyWindow();
        m_parentWnd.Detach();
        ::DestroyWindow(m_parent);
        framework::DeleteTemporaryWrappers();
    }

    CLayerSettingsFile::NameOf Names()
    {
        return [this](int i) { return m_box.GetObjectName(i); };
    }
    void Visibility(CWordArray& visible) const
    {
        visible.SetSize(m_box.GetObjectCount());
        for (int i = 0; i < visible.GetSize(); ++i)
            visible.SetAt(i, static_cast<WORD>(m_box.GetObjectVisible(i)));
    }
    // A class's colour is its fill, or its line when it comes without a fill.
    bool IsLineClass(int i) const
    {
        return !(m_box.GetDefaultFillColour(i) & 0xffffff)
            && (m_box.GetDefaultLineColour(i) & 0xffffff);
    }
    void Colours(CDWordArray& colours) const
    {
        colours.SetSize(m_box.GetObjectCount());
        for (int i = 0; i < colours.GetSize(); ++i)
            colours.SetAt(
                i, IsLineClass(i) ? m_box.GetObjectLineColour(i) : m_box.GetObjectFillColour(i));
    }
    void SetColour(int i, COLORREF colour)
    {
        if (IsLineClass(i))
            m_box.SetObjectLineColour(i, colour);
        else
            m_box.SetObjectFillColour(i, colour);
    }

    TempFolder m_folder;
    fs::path m_map;
    HWND m_parent = nullptr;
    CWnd m_parentWnd;
    CAtlasBox m_box;
};

TEST_F(SettingsFilesOnMap, LayerFileIsWrittenInItsFormatAndReadBackToTheSameMap)
{
    m_box.SetObjectVisible(1, 0);
    CWordArray saved;
    Visibility(saved);
    const fs::path file = m_folder.path / "my layers.aql";
    ASSERT_TRUE(CLayerSettingsFile::Save(file.c_str(), saved, Names()));

    std::string expected;
    for (int i = 0; i < saved.GetSize(); ++i)
        expected += std::to_string(i) + (saved[i] ? ", Visible, // " : ", Hidden, // ")
            + LPCSTR(m_box.GetObjectName(i)) + "\n";
    EXPECT_EQ(Slurp(file), expected);
    EXPECT_EQ(Slurp(file).find("1, Hidden, // " + std::string(m_box.GetObjectName(1)) + "\n"),
        Slurp(file).find('\n') + 1);

    for (int i = 0; i < m_box.GetObjectCount(); ++i)
        m_box.SetObjectVisible(i, i == 1);
    CWordArray loaded;
    Visibility(loaded);
    ASSERT_TRUE(CLayerSettingsFile::Load(file.c_str(), loaded));
    for (int i = 0; i < loaded.GetSize(); ++i)
        m_box.SetObjectVisible(i, loaded[i]);
    for (int i = 0; i < saved.GetSize(); ++i)
        EXPECT_EQ(m_box.GetObjectVisible(i), saved[i]) << "class " << i;
}

TEST_F(SettingsFilesOnMap, ColourFileIsWrittenInItsFormatAndReadBackToTheSameMap)
{
    m_box.SetObjectFillColour(0, PALETTERGB(0x12, 0x34, 0x56));
    CDWordArray saved;
    Colours(saved);
    const COLORREF sea = PALETTERGB(114, 178, 229);
    const fs::path file = m_folder.path / "colours.aqc";
    ASSERT_TRUE(CColourSettingsFile::Save(file.c_str(), saved, sea, "Ocean", Names()));

    const std::string text = Slurp(file);
    EXPECT_EQ(text.substr(0, 52), "-1, e5b272, 000000, // Ocean\n 0, 563412, 000000, // ");
    char line[128];
    std::string expected = "-1, e5b272, 000000, // Ocean\n";
    for (int i = 0; i < saved.GetSize(); ++i) {
        std::snprintf(line, sizeof line, "%2d, %06x, 000000, // %s\n", i,
            static_cast<unsigned>(saved[i] & 0xffffff), LPCSTR(m_box.GetObjectName(i)));
        expected += line;
    }
    EXPECT_EQ(text, expected);

    for (int i = 0; i < m_box.GetObjectCount(); ++i)
        SetColour(i, PALETTERGB(1, 2, 3));
    CDWordArray loaded;
    Colours(loaded);
    COLORREF loadedSea = 0;
    ASSERT_TRUE(CColourSettingsFile::Load(file.c_str(), loaded, loadedSea));
    for (int i = 0; i < loaded.GetSize(); ++i)
        SetColour(i, loaded[i]);
    EXPECT_EQ(loadedSea, sea);
    for (int i = 0; i < saved.GetSize(); ++i)
        EXPECT_EQ(loaded[i], saved[i]) << "class " << i;
    Colours(loaded);
    for (int i = 0; i < saved.GetSize(); ++i)
        EXPECT_EQ(loaded[i], saved[i]) << "class " << i;
}

TEST(LayerSettingsText, LinesAreReadByTheirFirstTwoTokens)
{
    struct Case {
        const char* text;
        const char* want; // the state of classes 0..4 after reading, from all visible
    } cases[] = {
        { "3, hidden, // Rivers\n", "11101" }, { "3, Hidden\n", "11101" },
        { "3,Visible\n", "11111" }, { "3 HIDDEN\n", "11101" },
        { "3,,  ,Hidden,, // x\r\n4, Hidden\r\n", "11100" },
        { "3\n4, Hidden\n", "11111" }, // a line with one token ends the file
        { "\n4, Hidden\n", "11111" }, // so does an empty line
        { "999, Hidden\n-1, Hidden\n2, Hidden\n", "11011" }, // outside the map: skipped
        { "+2, Hidden\n 1x, Hidden\nabc, Hidden\n", "00011" }, // "abc" reads as class 0
        { "2, Hiddenish\n3, Visibl\n", "11001" }, // anything but "Visible" hides
        { "99999999999999999999, Hidden\n1, Hidden", "10111" }, // no newline at the end
        { "\t1, Hidden\n", "10111" }, // a tab is no separator: "\t1" is a token reading 1
    };
    for (const Case& c : cases) {
        CWordArray visible;
        visible.SetSize(5);
        for (int i = 0; i < 5; ++i)
            visible.SetAt(i, 1);
        CLayerSettingsFile::Read(c.text, visible);
        std::string got;
        for (int i = 0; i < 5; ++i)
            got += visible[i] ? '1' : '0';
        EXPECT_EQ(got, c.want) << c.text;
    }
}

TEST(ColourSettingsText, TheColourIsHexadecimalBlueGreenRedInTwentyFourBits)
{
    struct Case {
        const char* line;
        int cls; // which colour must change (-1 the sea), or -2 for none
        COLORREF want;
    } cases[] = {
        { "-1, e5b272, 000000, // Ocean\n", -1, PALETTERGB(114, 178, 229) },
        { " 2, ff0000, 000000, // Rivers\n", 2, PALETTERGB(0, 0, 255) },
        { "2, ff0000\n", 2, PALETTERGB(0, 0, 255) }, // no comment: read all the same
        { "2, 0xff0000\n", 2, PALETTERGB(0, 0, 0) }, // stops at the x after 0
        { "2, 1ff00ff\n", 2, PALETTERGB(0xff, 0, 0xff) }, // beyond 24 bits: the low 24 kept
        { "2, FFFFFFFFFFFF12\n", 2, PALETTERGB(0x12, 0xff, 0xff) },
        { "2, zz\n", 2, PALETTERGB(0, 0, 0) }, // no digits give black
        { "2, 00FF00g1\n", 2, PALETTERGB(0, 0xff, 0) },
        { "7, 123456\n", -2, 0 }, // beyond the classes
        { "-2, 123456\n", -2, 0 },
        { "2\n", -2, 0 },
    };
    for (const Case& c : cases) {
        CDWordArray colours;
        colours.SetSize(3);
        for (int i = 0; i < 3; ++i)
            colours.SetAt(i, 0x02010101);
        COLORREF sea = 0x02010101;
        CColourSettingsFile::Read(c.line, colours, sea);
        for (int i = -1; i < 3; ++i) {
            const COLORREF got = i < 0 ? sea : colours[i];
            EXPECT_EQ(got, i == c.cls ? c.want : 0x02010101) << c.line << " colour " << i;
        }
    }
}

TEST(SettingsFileText, HostileFilesLoadWhatTheyCanAndNeverFail)
{
    TempFolder folder;
    CWordArray visible;
    visible.SetSize(10000);

    // A directory where the file should be is no file: nothing changes.
    const fs::path dir = folder.path / "folder.aql";
    fs::create_directory(dir);
    visible.SetAt(5, 1);
    EXPECT_FALSE(CLayerSettingsFile::Load(dir.c_str(), visible));
    EXPECT_FALSE(CLayerSettingsFile::Load((folder.path / "missing.aql").c_str(), visible));
    EXPECT_EQ(visible[5], 1);

    // A megabyte line: only its start is read, and its tail (which looks like an entry) is
    // passed over rather than taken for the next line.
    std::string longLine = "1, Visible, // " + std::string(200, 'x') + "\n";
    longLine.insert(126, " 2, Visible, ");
    std::string text = longLine + "3, Visible, // " + std::string(1 << 20, 'y') + "\n4, Visible\n";
    // Ten thousand entries after it, binary bytes at the end.
    for (int i = 5; i < 10000; ++i)
        text += std::to_string(i) + ", Visible\n";
    const char binary[] = "\0\xff\x01, Visible\n";
    text += std::string(binary, sizeof binary - 1);
    const fs::path file = folder.path / "hostile.aql";
    Spill(file, text);
    for (int i = 0; i < visible.GetSize(); ++i)
        visible.SetAt(i, 0);
    ASSERT_TRUE(CLayerSettingsFile::Load(file.c_str(), visible));
    EXPECT_EQ(visible[1], 1);
    EXPECT_EQ(visible[2], 0);
    EXPECT_EQ(visible[3], 1);
    EXPECT_EQ(visible[4], 1);
    EXPECT_EQ(visible[9999], 1);
    EXPECT_EQ(visible[0], 1); // the binary line's first token reads as class 0
}

// Runs `save` in a child process that lost the right to write where the test means it cannot
// (root may write anywhere, so a root test runs the child as nobody).
bool SavesInChild(const std::function<bool()>& save, bool asNobody, rlim_t fileLimit)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (asNobody && ::geteuid() == 0 && ::setuid(65534) != 0)
            ::_exit(3);
        if (fileLimit != RLIM_INFINITY) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit { fileLimit, fileLimit };
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::_exit(save() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 3);
    return WEXITSTATUS(status) == 0;
}

TEST(SettingsFileText, AFailedSaveSaysSoAndLeavesTheOldFileAsItWas)
{
    TempFolder folder;
    const fs::path file = folder.path / "kept.aqc";
    Spill(file, "-1, e5b272, 000000, // Ocean\n");
    CDWordArray colours;
    colours.SetSize(500);
    auto save = [&] {
        return CColourSettingsFile::Save(
            file.c_str(), colours, 0x02123456, "Ocean", [](int) { return CString("Land"); });
    };
    struct Case {
        const char* what;
        bool asNobody;
        rlim_t fileLimit;
    } cases[] = {
        { "read-only folder", true, RLIM_INFINITY },
        { "full disk", false, 4096 },
    };
    fs::permissions(folder.path,
        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
            | fs::perms::others_read | fs::perms::others_exec);
    for (const Case& c : cases) {
        EXPECT_FALSE(SavesInChild(save, c.asNobody, c.fileLimit)) << c.what;
        EXPECT_EQ(Slurp(file), "-1, e5b272, 000000, // Ocean\n") << c.what;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), {}), 1) << c.what;
    }
    // A folder that does not exist, and an empty name, fail as well.
    EXPECT_FALSE(CColourSettingsFile::Save(
        (folder.path / "no/such.aqc").c_str(), colours, 0, "Ocean", [](int) { return ""; }));
    EXPECT_FALSE(CSettingsFileText::WriteFile("", "x"));
    // And with room to write, the file is replaced whole.
    ASSERT_TRUE(SavesInChild(save, false, RLIM_INFINITY));
    const std::string written = Slurp(file);
    EXPECT_EQ(written.substr(0, 29), "-1, 123456, 000000, // Ocean\n");
    EXPECT_EQ(
        written.size(), 29u + 500 * std::string(" 0, 000000, 000000, // Land\n").size() + 400);
}

} // namespace
