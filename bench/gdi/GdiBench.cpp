// Speed of the drawing paths the program leans on: laying out and drawing a paragraph, a full
// repaint of a 640 x 480 window tree holding an 8-bit map picture and five picture children,
// and the region arithmetic of a window manager building visible regions.

#include "platform/gdi/GdiTarget.h"
#include "platform/gdi/WinGdi.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// The list holds 19 words and the index wraps round it, so 400 words are 21 whole rounds and then
// "the" once more. The text is the same on each run, which keeps timings comparable.
std::string Paragraph(int words)
{
    static const char* kWords[] = { "the", "atlas", "shows", "every", "country", "with", "its",
        "capital,", "rivers", "and", "mountains;", "pictures", "and", "sounds", "come", "from",
        "the", "place", "database." };
    std::string text;
    for (int i = 0; i < words; ++i) {
        if (i)
            text += ' ';
        text += kWords[i % (sizeof kWords / sizeof *kWords)];
    }
    return text;
}

struct Screen {
    Screen()
        : pixels(640 * 480, 0)
        , dc(platform::gdi::CreateSurfaceDC({ pixels.data(), 640, 480, 640 }, { 0, 0 }, nullptr))
    {
    }
    ~Screen() { DeleteDC(dc); }
    // Declared before dc because members are initialised in declaration order and the context is
    // built on this buffer's address. The destructor deletes the context first, while the buffer
    // still exists.
    std::vector<uint32_t> pixels;
    HDC dc;
};

void BM_DrawTextParagraph(benchmark::State& state)
{
    Screen screen;
    // A negative height asks for 13 pixels of character height, where a positive one would mean
    // the whole cell.
    HFONT font = CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    SelectObject(screen.dc, font);
    SetBkMode(screen.dc, TRANSPARENT);
    const std::string text = Paragraph(400);
    for (auto _ : state) {
        // Lines break at 336 pixels, and without DT_NOCLIP the text is cut off below the 88 pixels
        // of height.
        RECT r { 10, 10, 346, 98 };
        benchmark::DoNotOptimize(DrawText(screen.dc, text.c_str(), -1, &r, DT_WORDBREAK));
    }
    // The context outlives the font, since screen is destroyed only at the end of the function, so
    // a stock font takes its place before the deletion.
    SelectObject(screen.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}
BENCHMARK(BM_DrawTextParagraph)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// An 8-bit DIB section with a palette-like colour table, selected into its own context.
struct Picture {
    Picture(int width, int height)
    {
        // BITMAPINFO declares room for a single colour, so this struct puts all 256 directly
        // behind the header, where an 8-bit bitmap's table belongs.
        struct {
            BITMAPINFOHEADER h;
            RGBQUAD c[256];
        } info { { sizeof(BITMAPINFOHEADER), width, height, 1, 8, BI_RGB, 0, 0, 0, 256, 0 } };
        // The casts keep the low eight bits: entry 100 gets blue 100, green 155 and red 700 - 512
        // = 188.
        for (int i = 0; i < 256; ++i)
            info.c[i] = RGBQUAD { BYTE(i), BYTE(255 - i), BYTE(i * 7), 0 };
        dc = WinGCreateDC();
        uint8_t* bits = nullptr;
        bitmap = WinGCreateBitmap(
            dc, reinterpret_cast<BITMAPINFO*>(&info), reinterpret_cast<void**>(&bits));
        // DIB rows are padded to four bytes. The widths used here, 640 and 96, are multiples of
        // four, so width * height covers the bits exactly; another width would need the padded row
        // length.
        for (int i = 0; i < width * height; ++i)
            bits[i] = static_cast<uint8_t>(i * 31);
        old = SelectObject(dc, bitmap);
    }
    ~Picture()
    {
        // A bitmap cannot be deleted while a context holds it, so the old object goes back first.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

void BM_FullRepaint(benchmark::State& state)
{
    std::vector<uint32_t> pixels(640 * 480, 0);
    Picture map(640, 480);
    Picture button(96, 48);
    const RECT children[5] = { { 500, 340, 632, 472 }, { 420, 420, 500, 472 }, { 8, 8, 200, 56 },
        { 8, 300, 150, 460 }, { 220, 8, 420, 40 } };
    for (auto _ : state) {
        // The map window's visible region: its client area less the children over it.
        HRGN visible = CreateRectRgn(0, 0, 640, 480);
        // Starts empty and is reshaped for each child, so one region object serves both loops.
        HRGN child = CreateRectRgn(0, 0, 0, 0);
        for (const RECT& c : children) {
            SetRectRgn(child, c.left, c.top, c.right, c.bottom);
            // CombineRgn allows the destination to be a source as well, so the visible region
            // shrinks in place.
            CombineRgn(visible, visible, child, RGN_DIFF);
        }
        HDC dc
            = platform::gdi::CreateSurfaceDC({ pixels.data(), 640, 480, 640 }, { 0, 0 }, visible);
        WinGBitBlt(dc, 0, 0, 640, 480, map.dc, 0, 0);
        DeleteDC(dc);
        for (const RECT& c : children) {
            // The region is in surface coordinates, while drawing starts at 0, 0 in the child's
            // own corner, which the origin argument places.
            SetRectRgn(child, c.left, c.top, c.right, c.bottom);
            HDC cdc = platform::gdi::CreateSurfaceDC(
                { pixels.data(), 640, 480, 640 }, { c.left, c.top }, child);
            // None of the five children is 96 x 48 (the first is 132 x 132), so each call really
            // scales.
            StretchBlt(
                cdc, 0, 0, c.right - c.left, c.bottom - c.top, button.dc, 0, 0, 96, 48, SRCCOPY);
            DeleteDC(cdc);
        }
        DeleteObject(child);
        DeleteObject(visible);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_FullRepaint)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same copy as the first step of BM_FullRepaint but with no children cut out of the target.
void BM_WinGBlitFullWindow(benchmark::State& state)
{
    // The map view's copy of its whole 8-bit buffer to a 640 x 480 window.
    Screen screen;
    Picture map(640, 480);
    for (auto _ : state) {
        WinGBitBlt(screen.dc, 0, 0, 640, 480, map.dc, 0, 0);
        benchmark::DoNotOptimize(screen.pixels.data());
    }
}
BENCHMARK(BM_WinGBlitFullWindow)->Unit(benchmark::kMicrosecond);

void BM_RegionCombines(benchmark::State& state)
{
    // Twenty overlapping windows cut from a screen and merged back, as update regions grow.
    HRGN screen = CreateRectRgn(0, 0, 1024, 768);
    HRGN work = CreateRectRgn(0, 0, 0, 0);
    HRGN piece = CreateRectRgn(0, 0, 0, 0);
    for (auto _ : state) {
        // Each pass starts again from the full screen; otherwise the second would cut into what
        // the first left over.
        CombineRgn(work, screen, nullptr, RGN_COPY);
        for (int i = 0; i < 20; ++i) {
            SetRectRgn(piece, 30 * i, 20 * i, 30 * i + 200, 20 * i + 150);
            // Every third window, i = 2, 5 and so on to 17, is merged back, which makes 6 unions
            // and 14 cuts. Neighbours are 30 and 20 pixels apart at a size of 200 x 150, so they
            // overlap heavily.
            CombineRgn(work, work, piece, i % 3 == 2 ? RGN_OR : RGN_DIFF);
        }
        benchmark::DoNotOptimize(platform::gdi::RegionRectsView(work).size());
    }
    DeleteObject(piece);
    DeleteObject(work);
    DeleteObject(screen);
}
BENCHMARK(BM_RegionCombines)->Unit(benchmark::kMicrosecond);

void BM_TextOutEightBit(benchmark::State& state)
{
    Picture map(640, 480);
    HFONT font = CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(map.dc, font);
    SetBkMode(map.dc, TRANSPARENT);
    for (auto _ : state)
        for (int i = 0; i < 20; ++i)
            TextOut(map.dc, 10 + i * 20, 10 + i * 20, "Buenos Aires", 12);
    // The font must leave the picture's context before it is deleted, because map is destroyed
    // only after the function body.
    SelectObject(map.dc, old);
    DeleteObject(font);
}
BENCHMARK(BM_TextOutEightBit)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
