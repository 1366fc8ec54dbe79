// Decoding speed of FIF pictures at the size they are shown, side by side with libjpeg-turbo
// decoding the same 1400 x 888 masters with DCT scaling and a native 350 x 222 JPEG. Each
// decode goes through the same calls as the program's picture class: a decoder per picture,
// the file from memory, a bitmap's bottom-up rows.

#include "BenchPictures.h"
#include "fif/CFifEncoder.h"
#include "fif/FifApi.h"
#include "palette/ProgramPalette.h"

#include <benchmark/benchmark.h>
#include <future>

namespace {

// The same index in the three lists stands for the same master.
struct Set {
    std::vector<std::vector<uint8_t>> fif, jpeg1400, jpeg350;
};

// The data set's coding: the builder's default quality within a tenth of the 24-bit size.
std::vector<uint8_t> EncodeLikeTheDataSet(const fifbench::Picture& p)
{
    fif::FifPicture picture { p.width, p.height, false, p.rgb };
    fif::FifEncodeOptions options;
    // For a 1400 x 888 master this is 3,729,600 / 10 = 372,960 bytes.
    options.maxBytes = p.rgb.size() / 10;
    return fif::CFifEncoder::Encode(picture, options);
}

// The first call does the loading and encoding, before the caller's timed loop, and later calls
// reuse the result. Without masters the lists stay empty and the benchmarks skip themselves.
const Set& Pictures()
{
    static const Set set = [] {
        Set s;
        std::vector<std::future<std::vector<uint8_t>>> jobs;
        const std::vector<fifbench::Picture> masters = fifbench::LoadMasters();
        // The jobs hold references into masters, so it must stay unchanged until the last result
        // has been collected below.
        for (const auto& m : masters)
            jobs.push_back(
                std::async(std::launch::async, [&m] { return EncodeLikeTheDataSet(m); }));
        for (size_t i = 0; i < masters.size(); ++i) {
            // Taking the results by index keeps the FIF files in step with the JPEGs, whichever
            // job finishes first.
            s.fif.push_back(jobs[i].get());
            s.jpeg1400.push_back(fifbench::EncodeJpeg(masters[i], 85));
            s.jpeg350.push_back(
                fifbench::EncodeJpeg(fifbench::AreaResize(masters[i], 350, 222), 85));
        }
        return s;
    }();
    return set;
}

// Times the full path for one picture: open a decoder and the image, set the output, decompress,
// close both. The output buffer and the palette are prepared once, outside the timing.
void DecodeFif(benchmark::State& state, int w, int h, bool palette)
{
    const Set& s = Pictures();
    if (s.fif.empty()) {
        state.SkipWithError("sources not fetched (scripts/fetch-sources)");
        return;
    }
    // Rows are padded to a multiple of 4 bytes, as in a bitmap: 175 pixels of 24 bits take 525
    // bytes and get 528.
    const int rowBytes = (w * (palette ? 8 : 24) + 31) / 32 * 4;
    std::vector<uint8_t> rows(static_cast<size_t>(rowBytes) * h);
    // Four bytes for each palette entry, with the fourth left at 0, and the fixed flag set on all
    // 256.
    std::vector<uint8_t> entries(256 * 4), flags(256, FIF_ENTRY_FIXED);
    const auto& colours = atlasbuild::palette::ProgramPalette();
    for (int i = 0; i < 256; ++i) {
        entries[4 * i] = colours[i].r;
        entries[4 * i + 1] = colours[i].g;
        entries[4 * i + 2] = colours[i].b;
    }
    size_t next = 0;
    for (auto _ : state) {
        // Successive passes take the masters in turn, so the reported time is a mean over them.
        const std::vector<uint8_t>& file = s.fif[next++ % s.fif.size()];
        HFIFDECODER d = nullptr;
        FifOpenDecoder(&d);
        FifOpenImage(d, file.data(), static_cast<long>(file.size()));
        FifSetOutputSize(d, w, h);
        if (palette) {
            FifSetOutputFormat(d, 10, 4, 4, 4, 1);
            FifSetPaletteFormat(d, 3, 2, 1, 5);
            FifSetOption(d, FIF_OPTION_DITHER);
            FifSetPalette(d, entries.data(), flags.data(), 256);
        } else {
            FifSetOutputFormat(d, 3, 2, 1, 4, 1);
        }
        // SkipWithError does not leave the loop body, so the image and decoder are still closed
        // after a failure.
        if (FifDecompress(d, rows.data(), 0, 0, 0, 0, rowBytes) != FIF_OK)
            state.SkipWithError("decode failed");
        FifCloseImage(d);
        FifCloseDecoder(d);
        benchmark::DoNotOptimize(rows.data());
    }
    // Lets times at different sizes be compared by pixel; 350 x 222 is 77,700.
    state.counters["out_pixels"] = w * h;
}

// `master` picks the 1400 x 888 files, otherwise the 350 x 222 ones.
void DecodeJpeg(benchmark::State& state, bool master, int denominator)
{
    const Set& s = Pictures();
    const auto& files = master ? s.jpeg1400 : s.jpeg350;
    if (files.empty()) {
        state.SkipWithError("sources not fetched (scripts/fetch-sources)");
        return;
    }
    // Kept outside the loop so that later passes reuse its memory; for the FIF side the buffer is
    // also allocated just once.
    std::vector<uint8_t> rgb;
    size_t next = 0;
    for (auto _ : state) {
        int w = 0, h = 0;
        fifbench::DecodeJpeg(files[next++ % files.size()], denominator, rgb, w, h);
        benchmark::DoNotOptimize(rgb.data());
    }
}

void BM_Fif_350x222_TrueColour(benchmark::State& s)
{
    DecodeFif(s, 350, 222, false);
}
void BM_Fif_350x222_ProgramPalette(benchmark::State& s)
{
    DecodeFif(s, 350, 222, true);
}
void BM_Fif_175x111_TrueColour(benchmark::State& s)
{
    DecodeFif(s, 175, 111, false);
}
void BM_Fif_700x444_TrueColour(benchmark::State& s)
{
    DecodeFif(s, 700, 444, false);
}
void BM_Fif_1400x888_TrueColour(benchmark::State& s)
{
    DecodeFif(s, 1400, 888, false);
}
// Gives 350 x 222 pixels from the full-size file, the counterpart of the FIF decode at that size.
void BM_Jpeg_1400x888_Scale1of4(benchmark::State& s)
{
    DecodeJpeg(s, true, 4);
}
void BM_Jpeg_1400x888_Full(benchmark::State& s)
{
    DecodeJpeg(s, true, 1);
}
// This file was reduced before it was coded, so the decoder has no larger picture to work through.
void BM_Jpeg_350x222_Native(benchmark::State& s)
{
    DecodeJpeg(s, false, 1);
}

BENCHMARK(BM_Fif_350x222_TrueColour)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fif_350x222_ProgramPalette)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fif_175x111_TrueColour)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fif_700x444_TrueColour)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fif_1400x888_TrueColour)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Jpeg_1400x888_Scale1of4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Jpeg_1400x888_Full)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Jpeg_350x222_Native)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
