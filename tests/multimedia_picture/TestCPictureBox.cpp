// The picture box on the headless screen: its four painting modes on pixels, which decoder
// a file name picks and at what size a FIF picture is decoded, and the transparent box.

#include "../fif/FifTestPictures.h"
#include "framework/CPaintDC.h"
#include "multimedia/CPictureBox.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Shows a picture box inside a parent that paints itself green, then reads single screen pixels or
// the decoded picture's size. The fixture writes a two-colour bitmap and two FIF pictures to a
// temporary folder and creates the parent window. Show then builds a fresh box for each case,
// loads the file and pumps messages so that the painting is done before At reads the screen. Green
// at a point therefore means that the box left it unpainted or does not reach it.
constexpr COLORREF kGreen = RGB(0, 200, 0);

// The parent: paints itself green, so a transparent box shows green where it is empty.
class CGreenWindow : public CWnd {
protected:
    void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(client);
        dc.FillSolidRect(client, kGreen);
    }
    // Reporting the background as erased leaves OnPaint, which fills the whole client area, as the
    // one place that paints it.
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CGreenWindow, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

// An 8-bit 40 x 20 bitmap: the left half red, the right half blue.
std::vector<uint8_t> TwoColourBmp()
{
    const int w = 40, h = 20;
    // The sizes are the 14-byte file header, the 40-byte info header, two 4-byte colours and one
    // byte a pixel, so the pixels start at offset 62.
    std::vector<uint8_t> b(14 + 40 + 8 + w * h, 0);
    // Bitmap headers store numbers with the low byte first.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b[at + k] = static_cast<uint8_t>(v >> (8 * k));
    };
    b[0] = 'B', b[1] = 'M';
    put32(2, static_cast<uint32_t>(b.size()));
    put32(10, 14 + 40 + 8);
    put32(14, 40), put32(18, w), put32(22, h);
    b[26] = 1, b[28] = 8;
    // The count of colours in use must be set: zero would mean a full table of 256 for an 8-bit
    // bitmap, while only two are stored.
    put32(46, 2);
    const uint8_t table[8]
        = { 0, 0, 255, 0, 255, 0, 0, 0 }; // red, then blue (blue-green-red order)
    std::copy_n(table, 8, &b[54]);
    // Rows of 40 bytes are already a multiple of 4 and need no padding. All rows are alike, so the
    // bottom-up order of the bitmap makes no difference.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b[62 + y * w + x] = x < w / 2 ? 0 : 1;
    return b;
}

class PictureBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("picturebox-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        const std::vector<uint8_t> bmp = TwoColourBmp();
        std::ofstream(m_dir / "two.bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bmp.data()),
                static_cast<std::streamsize>(bmp.size()));
        for (const auto& [name, w, h] :
            { std::tuple { "WIDE.FIF", 120, 60 }, std::tuple { "tall.fif", 60, 120 } }) {
            const std::vector<uint8_t> f
                = fif::CFifEncoder::Encode(fiftest::MakePicture(w, h), fif::FifEncodeOptions {});
            std::ofstream(m_dir / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(f.data()),
                    static_cast<std::streamsize>(f.size()));
        }
        ASSERT_TRUE(m_parent.CreateEx(
            0, nullptr, "", WS_POPUP | WS_VISIBLE, kLeft, kTop, 400, 300, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The child is destroyed before its parent, and the temporary wrappers after both windows.
        m_box.DestroyWindow();
        m_parent.DestroyWindow();
        framework::DeleteTemporaryWrappers();
        fs::remove_all(m_dir);
    }

    void Show(DWORD boxFlags, int w, int h, const char* file)
    {
        // The painting mode is part of the window style given at creation, so a change of mode
        // takes a new box.
        m_box.DestroyWindow();
        ASSERT_TRUE(
            m_box.Create(WS_CHILD | WS_VISIBLE | boxFlags, RECT { 0, 0, w, h }, &m_parent, 0));
        m_box.SetBackColour(PALETTERGB(0, 0, 0));
        m_box.SetPicture(file ? (m_dir / file).string().c_str() : nullptr);
        m_box.Invalidate(nullptr, TRUE);
        m_parent.Invalidate();
        // Invalidate only marks the windows; the pixels change when the paint messages are handled
        // here.
        platform::headless::PumpMessages();
    }
    static uint32_t At(int x, int y)
    {
        // Parent coordinates become screen coordinates by adding the parent's corner. The mask
        // drops the top byte and leaves red, green, blue from high to low, so the parent's green
        // reads 0x00c800.
        return platform::headless::Pixel(kLeft + x, kTop + y) & 0xffffff;
    }

    static constexpr int kLeft = 50;
    static constexpr int kTop = 40;
    static constexpr uint32_t kRed = 0xff0000, kBlue = 0x0000ff, kBlack = 0;
    fs::path m_dir;
    CGreenWindow m_parent;
    CPictureBox m_box;
};

TEST_F(PictureBox, PaintsInEachMode)
{
    // Points lie on either side of an edge. Stretching 40 to 100 puts the colour change at 20 *
    // 2.5 = 50. Centring leaves (100 - 40) / 2 = 30 columns and (50 - 20) / 2 = 15 rows free, so
    // the picture covers 30 to 69 and 15 to 34. Fitted into 100 x 100 it is 100 x 50, from row 0
    // or, centred, from row 25. In the cut case x = 30 lies outside the box, so the parent shows.
    const struct {
        const char* mode;
        DWORD flags;
        int w, h;
        int x, y;
        uint32_t colour;
    } cases[] = {
        { "stretched", CPictureBox::kScale, 100, 50, 49, 49, kRed },
        { "stretched", CPictureBox::kScale, 100, 50, 50, 0, kBlue },
        { "centred", CPictureBox::kCentre, 100, 50, 30, 15, kRed },
        { "centred", CPictureBox::kCentre, 100, 50, 29, 15, kBlack },
        { "centred", CPictureBox::kCentre, 100, 50, 69, 34, kBlue },
        { "centred", CPictureBox::kCentre, 100, 50, 70, 34, kBlack },
        { "fitted at the top", CPictureBox::kScale | CPictureBox::kKeepProportions, 100, 100, 99,
            49, kBlue },
        { "fitted at the top", CPictureBox::kScale | CPictureBox::kKeepProportions, 100, 100, 99,
            50, kBlack },
        { "fitted and centred",
            CPictureBox::kScale | CPictureBox::kKeepProportions | CPictureBox::kCentre, 100, 100, 0,
            24, kBlack },
        { "fitted and centred",
            CPictureBox::kScale | CPictureBox::kKeepProportions | CPictureBox::kCentre, 100, 100, 0,
            25, kRed },
        { "unscaled", 0, 100, 50, 39, 19, kBlue },
        { "unscaled", 0, 100, 50, 40, 19, kBlack },
        { "unscaled, cut", 0, 30, 10, 29, 9, kBlue },
        { "unscaled, cut", 0, 30, 10, 30, 9, 0x00c800 },
    };
    for (const auto& c : cases) {
        Show(c.flags, c.w, c.h, "two.bmp");
        EXPECT_EQ(At(c.x, c.y), c.colour) << c.mode << " at " << c.x << "," << c.y;
    }
}

TEST_F(PictureBox, PicksTheDecoderByExtensionAndDecodesAtTheBoxSize)
{
    // A box of 300 x 200: a landscape FIF picture is decoded 300 wide (in capitals too), an
    // upright one 200 high; a bitmap keeps its own size.
    const struct {
        const char* file;
        int w, h;
    } cases[] = { { "WIDE.FIF", 300, 150 }, { "tall.fif", 100, 200 }, { "two.bmp", 40, 20 } };
    // The box only centres, without scaling, so a size other than the file's own comes from
    // decoding: 120 x 60 becomes 300 x 150, while the bitmap stays 40 x 20.
    for (const auto& c : cases) {
        Show(CPictureBox::kCentre, 300, 200, c.file);
        EXPECT_EQ(m_box.GetPicture().Width(), c.w) << c.file;
        EXPECT_EQ(m_box.GetPicture().Height(), c.h) << c.file;
    }
}

TEST_F(PictureBox, EmptyPathLeavesTheParentShowingThroughATransparentBox)
{
    Show(CPictureBox::kTransparent | CPictureBox::kCentre, 100, 50, nullptr);
    EXPECT_FALSE(m_box.GetPicture().IsValid());
    // With no picture and a transparent box, the parent's colour must come through.
    EXPECT_EQ(At(10, 10), 0x00c800u);
    // An opaque box without a picture shows its background colour.
    Show(CPictureBox::kCentre, 100, 50, "missing.fif");
    // A file that cannot be read leaves no valid picture, just as an empty path does; the black
    // below is the background colour set in Show.
    EXPECT_FALSE(m_box.GetPicture().IsValid());
    EXPECT_EQ(At(10, 10), kBlack);
}

} // namespace
