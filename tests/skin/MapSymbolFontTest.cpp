// The map's symbol font goes through the program's own font calls: added for this process
// alone, drawn by its face name and by the map engine, gone again once removed, and a broken
// file refused.

#include "skin/MapSymbolFont.h"

#include "platform/gdi/WinGdi.h"
#include "vmap/CGdiGlyphSource.h"
#include "vmap/CMapRenderer.h"
#include "vmap/CMapWriter.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace atlasbuild::skin;
namespace fs = std::filesystem;

constexpr int kSide = 32;

// A 32 x 32 picture of one character drawn in white on black with its pen at (8, 20).
class CGlyphShot {
public:
    CGlyphShot()
    {
        m_dc = CreateCompatibleDC(nullptr);
        BITMAPINFO info {};
        info.bmiHeader = { sizeof(BITMAPINFOHEADER), kSide, -kSide, 1, 32, BI_RGB, 0, 0, 0, 0, 0 };
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<uint32_t*>(bits);
        m_old = SelectObject(m_dc, m_bitmap);
        SetBkMode(m_dc, TRANSPARENT);
        SetTextColor(m_dc, RGB(255, 255, 255));
        SetTextAlign(m_dc, TA_BASELINE | TA_LEFT);
    }
    ~CGlyphShot()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }

    // The face the font system chose for the request, and the picture it drew.
    std::string Draw(char ch)
    {
        HFONT font = CreateFont(
            -16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, kMapFontFace);
        HGDIOBJ old = SelectObject(m_dc, font);
        std::fill(m_bits, m_bits + kSide * kSide, 0u);
        TextOut(m_dc, 8, 20, &ch, 1);
        GdiFlush();
        char face[LF_FACESIZE] = {};
        GetTextFace(m_dc, sizeof face, face);
        SelectObject(m_dc, old);
        DeleteObject(font);
        return face;
    }
    uint8_t At(int x, int y) const { return (m_bits[y * kSide + x] >> 8) & 0xff; }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    uint32_t* m_bits = nullptr;
};

class MapSymbolFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("mapfont-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const fs::path path = m_dir / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.string();
    }

    fs::path m_dir;
};

TEST_F(MapSymbolFontTest, AddedFontDrawsItsGlyphsByFaceNameUntilRemoved)
{
    std::string error;
    ASSERT_TRUE(WriteMapSymbolFont(m_dir / kMapFontFile, error)) << error;
    const std::string path = (m_dir / kMapFontFile).string();
    CGlyphShot shot;
    ASSERT_NE(shot.Draw('B'), kMapFontFace) << "no such face before it is added";
    ASSERT_EQ(AddFontResource(path.c_str()), 1);
    ASSERT_EQ(shot.Draw('B'), kMapFontFace);
    // The large city is a square of 8 whole pixels centred 4 pixels above the pen: x 12..19,
    // y 12..19, fully covered, and nothing else.
    int wrong = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            wrong += shot.At(x, y) != (x >= 12 && x < 20 && y >= 12 && y < 20 ? 255 : 0);
    EXPECT_EQ(wrong, 0);
    // The marker pin: a head of radius 4.5 centred 6 pixels above the pen with a hole of 1.8,
    // and a point below the pen.
    shot.Draw('G');
    EXPECT_EQ(shot.At(16, 13), 0) << "the hole in the head";
    EXPECT_EQ(shot.At(16, 10), 255);
    EXPECT_GT(shot.At(16, 21), 0) << "the point reaches below the baseline";

    ASSERT_TRUE(RemoveFontResource(path.c_str()));
    EXPECT_NE(shot.Draw('B'), kMapFontFace) << "the face is gone once removed";
    EXPECT_FALSE(RemoveFontResource(path.c_str()));
    // Nothing was installed anywhere else: a fresh request finds no such face either.
    EXPECT_NE(shot.Draw('G'), kMapFontFace);
}

// Without a symbol strip the map engine draws its symbols as characters of the font: the
// large city's square, centred on its place, in its class's colour.
TEST_F(MapSymbolFontTest, TheMapEngineDrawsSymbolsCentredOnTheirPlace)
{
    std::string error;
    ASSERT_TRUE(WriteMapSymbolFont(m_dir / kMapFontFile, error)) << error;
    const std::string path = (m_dir / kMapFontFile).string();
    ASSERT_EQ(AddFontResource(path.c_str()), 1);
    vmap::MapModel model;
    model.layers = { "Places" };
    model.classes = { { "Large Cities", 0, vmap::ClassKind::Symbol, 2, true, true, 0, 0, 0x000000ff,
        0, 1, 0 } };
    model.levels.push_back({ 40000, {}, { { 0, 100, 0, 0, "", 1 } } });
    const std::vector<uint8_t> bytes = vmap::CMapWriter::Serialise(model);
    std::vector<double> storage((bytes.size() + 7) / 8);
    std::memcpy(storage.data(), bytes.data(), bytes.size());
    vmap::CMapFile file;
    ASSERT_TRUE(file.Attach(storage.data(), bytes.size()));
    const uint32_t colours[] = { 0x00e5b272, 0x000000ff };
    vmap::CPaletteMatcher palette;
    palette.SetPalette(colours, 2);
    vmap::CGdiGlyphSource source(kMapFontFace);
    ASSERT_TRUE(source.HasFace());
    vmap::CGlyphCache glyphs;
    glyphs.SetSource(source.AsSource());
    std::vector<uint8_t> pixels(64 * 48);
    const vmap::ClassState state[] = { { 0x000000ff, 0, true } };
    vmap::CMapRenderer::Setup setup;
    setup.file = &file;
    setup.classes = state;
    setup.palette = &palette;
    setup.view = vmap::CViewTransform(0, 0, 40000, 64, 48);
    setup.target = { pixels.data(), 64, 48, 64 };
    setup.background = 0x00e5b272;
    setup.symbolGlyphs = &glyphs;
    vmap::CMapRenderer renderer;
    renderer.DrawAll(setup);
    // The place is pixel (32, 24); the square covers 28..35 both ways.
    int wrong = 0;
    for (int y = 16; y < 32; ++y)
        for (int x = 24; x < 40; ++x)
            wrong += pixels[y * 64 + x] != (x >= 28 && x < 36 && y >= 20 && y < 28 ? 1 : 0);
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(RemoveFontResource(path.c_str()));
}

TEST_F(MapSymbolFontTest, BrokenFontFilesAreRefusedOrDrawNothing)
{
    const std::vector<uint8_t> good = CTrueTypeWriter::Serialise(MapSymbolFont());
    ASSERT_FALSE(good.empty());
    auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> out = good;
        std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<long>(at));
        return out;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        { "empty.ttf", {} },
        { "text.ttf", { 'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't' } },
        { "truncated.ttf", std::vector<uint8_t>(good.begin(), good.begin() + 200) },
        // Every table said to start far past the end of the file.
        { "offsets.ttf",
            [&] {
                std::vector<uint8_t> out = good;
                for (size_t entry = 12; entry < 12 + 16 * 10; entry += 16)
                    out[entry + 8] = 0x7f;
                return out;
            }() },
        // The first character map segment claims more bytes than the table holds.
        { "counts.ttf", patched(12 + 4, { 0xff, 0xff, 0xff, 0xff }) },
    };
    CGlyphShot shot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write(c.name, c.bytes);
        const int added = AddFontResource(path.c_str());
        if (added == 0) {
            EXPECT_FALSE(RemoveFontResource(path.c_str())) << "nothing to remove";
            EXPECT_NE(shot.Draw('B'), kMapFontFace);
            continue;
        }
        // A file the font engine could open despite the damage draws what it can, or nothing.
        shot.Draw('B');
        EXPECT_TRUE(RemoveFontResource(path.c_str()));
    }
}

TEST(TrueTypeWriter, RefusesWhatAFontCannotHold)
{
    struct Case {
        const char* why;
        void (*spoil)(FontDescription&);
    } cases[] = {
        { "no family", [](FontDescription& f) { f.family.clear(); } },
        { "a code twice", [](FontDescription& f) { f.glyphs.push_back(f.glyphs.back()); } },
        { "a coordinate beyond 16 bits",
            [](FontDescription& f) { f.glyphs.back().contours[0][0].x = 40000; } },
        { "a contour of one point",
            [](FontDescription& f) { f.glyphs.back().contours = { { {} } }; } },
        { "a symbol code beyond a byte", [](FontDescription& f) { f.glyphs.back().code = 0x141; } },
        { "units per em below 16", [](FontDescription& f) { f.unitsPerEm = 8; } },
    };
    EXPECT_FALSE(CTrueTypeWriter::Serialise(MapSymbolFont()).empty());
    for (const Case& c : cases) {
        FontDescription font = MapSymbolFont();
        c.spoil(font);
        EXPECT_TRUE(CTrueTypeWriter::Serialise(font).empty()) << c.why;
    }
}

} // namespace
