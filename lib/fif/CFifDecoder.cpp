#include "fif/CFifDecoder.h"

#include "fif/CFractalCode.h"
#include "fif/CPlaneDecoder.h"
#include "fif/FifApi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace fif {

namespace {

// Rounds of the iteration. Starting from the exact block means, the code settles within
// four: on the data set's most detailed pictures a fourth round adds 0.1 dB to three, a fifth
// a further 0.02. A picture reduced below half size takes most pixels from means: one round
// from them is within a tenth of a decibel of two (bench_fif_quality, 350 x 222).
constexpr int kIterations = 4;
constexpr int kReducedIterations = 1;
// From half size up to just under full size the detail blocks are more of the picture: three
// rounds give 1.5 dB more than one on the data set's pictures at half size, for a twentieth more
// time.
constexpr int kHalfSizeIterations = 3;

// A block level is read only while its blocks cover at least one output pixel: finer levels
// hold detail the output cannot show, so a small picture reads only the coarse code. Blocks
// are iterated only from two output pixels up; smaller ones show their mean.
constexpr double kSmallestOutputBlock = 1.0;
constexpr double kSmallestDetailBlock = 2.0;

// The twenty colours an 8-bit screen keeps for itself, ten at each end of the palette.
constexpr Rgb kSystemLow[10]
    = { { 0, 0, 0 }, { 128, 0, 0 }, { 0, 128, 0 }, { 128, 128, 0 }, { 0, 0, 128 }, { 128, 0, 128 },
          { 0, 128, 128 }, { 192, 192, 192 }, { 192, 220, 192 }, { 166, 202, 240 } };
constexpr Rgb kSystemHigh[10]
    = { { 255, 251, 240 }, { 160, 160, 164 }, { 128, 128, 128 }, { 255, 0, 0 }, { 0, 255, 0 },
          { 255, 255, 0 }, { 0, 0, 255 }, { 255, 0, 255 }, { 0, 255, 255 }, { 255, 255, 255 } };
// The sixteen colours of a 4-bit screen.
constexpr Rgb kSixteen[16]
    = { { 0, 0, 0 }, { 128, 0, 0 }, { 0, 128, 0 }, { 128, 128, 0 }, { 0, 0, 128 }, { 128, 0, 128 },
          { 0, 128, 128 }, { 192, 192, 192 }, { 128, 128, 128 }, { 255, 0, 0 }, { 0, 255, 0 },
          { 255, 255, 0 }, { 0, 0, 255 }, { 255, 0, 255 }, { 0, 255, 255 }, { 255, 255, 255 } };

Rgb StandardColour(int index, int count)
{
    if (count == 16)
        return kSixteen[index];
    if (index < 10)
        return kSystemLow[index];
    if (index >= count - 10 && index - (count - 10) < 10)
        return kSystemHigh[index - (count - 10)];
    const auto grey = static_cast<uint8_t>(count > 1 ? index * 255 / (count - 1) : 0);
    return { grey, grey, grey };
}

// Ordered-dither thresholds, centred on zero.
constexpr int kBayer[4][4]
    = { { -8, 0, -6, 2 }, { 4, -4, 6, -2 }, { -5, 3, -7, 1 }, { 7, -1, 5, -3 } };

// Codes describe one byte each: 1 red, 2 green, 3 blue, 10 index, 4 end, 5 zero.
bool ValidPixelCodes(const int c[4], bool& palette, int& bytes)
{
    if (c[0] == 10) {
        palette = true;
        bytes = 1;
        return c[1] == 4 && c[2] == 4 && c[3] == 4;
    }
    bool seen[4] = { false, false, false, false };
    for (int k = 0; k < 3; ++k) {
        if (c[k] < 1 || c[k] > 3 || seen[c[k]])
            return false;
        seen[c[k]] = true;
    }
    palette = false;
    bytes = c[3] == 5 ? 4 : 3;
    return c[3] == 4 || c[3] == 5;
}

inline uint8_t Clamp8(int v)
{
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

} // namespace

CFifDecoder::CFifDecoder()
{
    for (int i = 0; i < 256; ++i) {
        m_palette[i] = StandardColour(i, 256);
        m_flags[i] = (i >= 10 && i < 246) ? FIF_ENTRY_FREE : FIF_ENTRY_FIXED;
    }
}

int CFifDecoder::OpenImage(const uint8_t* bytes, size_t count)
{
    if (m_open)
        return FIF_ERR_BUSY;
    if (!bytes || count == 0)
        return FIF_ERR_ARGUMENT;
    if (!m_image.Parse(bytes, count))
        return FIF_ERR_BAD_FILE;
    m_open = true;
    m_outW = m_outH = 0;
    return FIF_OK;
}

int CFifDecoder::CloseImage()
{
    m_open = false;
    m_image = CFifImage {};
    return FIF_OK;
}

int CFifDecoder::LoadTable(const uint8_t* bytes, size_t count)
{
    if (!bytes || count == 0)
        return FIF_ERR_ARGUMENT;
    CTransformTable table;
    if (!table.Parse(bytes, count))
        return FIF_ERR_BAD_TABLE;
    m_table = std::move(table);
    return FIF_OK;
}

int CFifDecoder::ResetTable()
{
    m_table.reset();
    return FIF_OK;
}

int CFifDecoder::GetInfo(int& width, int& height, int& bits) const
{
    if (!m_open)
        return FIF_ERR_NO_IMAGE;
    width = m_image.Width();
    height = m_image.Height();
    bits = m_image.BitsPerPixel();
    return FIF_OK;
}

int CFifDecoder::SetOutputSize(int width, int height)
{
    if (width < 1 || height < 1)
        return FIF_ERR_ARGUMENT;
    if (width > kMaxOutputSide || height > kMaxOutputSide
        || static_cast<int64_t>(width) * height > kMaxOutputPixels)
        return FIF_ERR_TOO_LARGE;
    m_outW = width;
    m_outH = height;
    return FIF_OK;
}

int CFifDecoder::SetOutputFormat(const int codes[4], int bottomUp)
{
    bool palette = false;
    int bytes = 0;
    if (!ValidPixelCodes(codes, palette, bytes) || (bottomUp != 0 && bottomUp != 1))
        return FIF_ERR_ARGUMENT;
    std::copy(codes, codes + 4, m_pixelCodes.begin());
    m_paletteOutput = palette;
    m_pixelBytes = bytes;
    m_bottomUp = bottomUp == 1;
    return FIF_OK;
}

int CFifDecoder::SetPaletteFormat(const int codes[4])
{
    int seen = 0;
    for (int k = 0; k < 4; ++k) {
        const int bit = codes[k] == 5          ? 8
            : (codes[k] >= 1 && codes[k] <= 3) ? 1 << (codes[k] - 1)
                                               : 0;
        if (bit == 0 || (seen & bit))
            return FIF_ERR_ARGUMENT;
        seen |= bit;
    }
    std::copy(codes, codes + 4, m_paletteCodes.begin());
    return FIF_OK;
}

int CFifDecoder::SetPalette(const uint8_t* entries, const uint8_t* flags, int count)
{
    if (!flags || count < 1 || count > 256)
        return FIF_ERR_ARGUMENT;
    for (int i = 0; i < count; ++i)
        if (flags[i] != FIF_ENTRY_FIXED && flags[i] != FIF_ENTRY_FREE)
            return FIF_ERR_ARGUMENT;
    for (int i = 0; i < count; ++i) {
        m_flags[i] = flags[i];
        m_palette[i] = entries ? Rgb { entries[4 * i], entries[4 * i + 1], entries[4 * i + 2] }
                               : StandardColour(i, count);
    }
    m_paletteCount = count;
    return FIF_OK;
}

int CFifDecoder::GetOutputPalette(uint8_t* entries) const
{
    if (!entries)
        return FIF_ERR_ARGUMENT;
    for (int i = 0; i < m_paletteCount; ++i)
        for (int k = 0; k < 4; ++k) {
            const int c = m_paletteCodes[k];
            const Rgb& e = m_palette[i];
            entries[4 * i + k] = c == 1 ? e.r : c == 2 ? e.g : c == 3 ? e.b : 0;
        }
    return FIF_OK;
}

int CFifDecoder::SetOption(int option)
{
    if (option != FIF_OPTION_NEAREST && option != FIF_OPTION_DITHER)
        return FIF_ERR_ARGUMENT;
    m_dither = option == FIF_OPTION_DITHER;
    return FIF_OK;
}

int CFifDecoder::GetTableName(char* buffer, int bufferSize) const
{
    if (!m_open)
        return FIF_ERR_NO_IMAGE;
    const std::string& name = m_image.TableName();
    if (!buffer || bufferSize < 1 || name.size() >= static_cast<size_t>(bufferSize))
        return FIF_ERR_ARGUMENT;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return FIF_OK;
}

int CFifDecoder::DecodePlanes(std::vector<std::vector<uint8_t>>& planes, int w, int h) const
{
    const CCodeTables* tables = &m_image.OwnTables();
    if (m_image.UsesSharedTables()) {
        if (!m_table || m_table->Id() != m_image.SharedTableId())
            return FIF_ERR_NEED_TABLE;
        tables = &m_table->Tables();
    }
    planes.clear();
    // A picture shown at half its size up to just under its size has room for more colour
    // detail than chroma at half the output's size shows: built at the output's size, colour
    // edges stay with the luma's instead of spreading over two pixels (1.2 dB on the data
    // set's pictures at half size, for a third more time). Reduced further, chroma at that
    // size would cost more than the luma, and is built at half the output's.
    const double lumaScale = std::min(
        static_cast<double>(w) / m_image.Width(), static_cast<double>(h) / m_image.Height());
    const bool chromaAtOutput = lumaScale >= 0.5 && lumaScale < 1.0;
    for (int c = 0; c < m_image.Channels(); ++c) {
        const int sw = m_image.PlaneWidth(c), sh = m_image.PlaneHeight(c);
        const bool outputSize = c == 0 || chromaAtOutput;
        const int ow = outputSize ? w : HalfUp(w), oh = outputSize ? h : HalfUp(h);
        const double scale = std::min(static_cast<double>(ow) / sw, static_cast<double>(oh) / sh);
        int levels = 1;
        while (
            levels < m_image.Levels() && m_image.BlockSize(levels) * scale >= kSmallestOutputBlock)
            ++levels;
        int detail = 0;
        while (detail < levels && m_image.BlockSize(detail) * scale >= kSmallestDetailBlock)
            ++detail;
        CFractalCode code;
        if (!code.Parse(m_image, c, levels, detail, *tables))
            return FIF_ERR_BAD_FILE;
        CPlaneDecoder plane;
        plane.Prepare(code, m_image, c, ow, oh);
        plane.Run(lumaScale >= 1.0 ? kIterations
                : chromaAtOutput   ? kHalfSizeIterations
                                   : kReducedIterations);
        planes.push_back(plane.TakePixels());
    }
    return FIF_OK;
}

namespace {

// Colour differences of one chroma sample brought up 3:1 vertically (four times the chroma,
// centred on 4 x 128), in 1/4096.
constexpr int kRedFromCr = 5743; // 1.402
constexpr int kGreenFromCb = 1410; // 0.344136
constexpr int kGreenFromCr = 2925; // 0.714136
constexpr int kBlueFromCb = 7258; // 1.772
constexpr int kCentre = 4 * 128;
// After the 3:1 horizontal step the differences are in 1/65536.
constexpr int kShift = 16;

// The colour rows of one picture row and the chroma differences they are made from.
struct RowBuffers {
    explicit RowBuffers(int w, int cw)
        : dr(cw + 2)
        , dg(cw + 2)
        , db(cw + 2)
        , spread(w)
        , r(w)
        , g(w)
        , b(w)
    {
    }
    std::vector<int> dr, dg, db; // per chroma sample, a repeated sample at each end
    std::vector<int16_t> spread; // one difference per pixel
    std::vector<uint8_t> r, g, b;

    void Differences(
        const uint8_t* cb0, const uint8_t* cb1, const uint8_t* cr0, const uint8_t* cr1, int cw)
    {
        for (int x = 0; x < cw; ++x) {
            const int cb = 3 * cb0[x] + cb1[x] - kCentre, cr = 3 * cr0[x] + cr1[x] - kCentre;
            dr[x + 1] = kRedFromCr * cr;
            dg[x + 1] = -(kGreenFromCb * cb + kGreenFromCr * cr);
            db[x + 1] = kBlueFromCb * cb;
        }
        for (std::vector<int>* d : { &dr, &dg, &db }) {
            (*d)[0] = (*d)[1];
            (*d)[cw + 1] = (*d)[cw];
        }
    }
};

// The differences brought up 3:1 horizontally to one per pixel, in 1/64 (the largest fits in
// 16 bits, so the next step runs eight or sixteen pixels at a time). Flooring here and
// rounding there gives exactly the rounding of the whole sum.
constexpr int kSpreadShift = 6;
constexpr int kSpreadDown = kShift - kSpreadShift;
void Spread(const int* diff, int w, int16_t* out)
{
    const int pairs = w / 2;
    for (int cx = 0; cx < pairs; ++cx) {
        const int c = 3 * diff[cx + 1];
        out[2 * cx] = static_cast<int16_t>((c + diff[cx]) >> kSpreadDown);
        out[2 * cx + 1] = static_cast<int16_t>((c + diff[cx + 2]) >> kSpreadDown);
    }
    if (w & 1)
        out[w - 1] = static_cast<int16_t>((3 * diff[pairs + 1] + diff[pairs]) >> kSpreadDown);
}

// Chroma at the output's own size: each pixel's difference from its own sample (four times
// it, as the 3:1 sums of equal samples are).
void Direct(const int* diff, int w, int16_t* out)
{
    for (int x = 0; x < w; ++x)
        out[x] = static_cast<int16_t>((4 * diff[x + 1]) >> kSpreadDown);
}

// One colour channel of a row: luma plus its difference, kept to a byte.
void AddDifference(const uint8_t* yl, const int16_t* diff, int w, uint8_t* out)
{
    for (int x = 0; x < w; ++x) {
        const int v = yl[x] + ((diff[x] + (1 << (kSpreadShift - 1))) >> kSpreadShift);
        out[x] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    }
}

void ChannelRow(const uint8_t* yl, const std::vector<int>& diff, int w, bool fullChroma,
    RowBuffers& rows, std::vector<uint8_t>& out)
{
    if (fullChroma)
        Direct(diff.data(), w, rows.spread.data());
    else
        Spread(diff.data(), w, rows.spread.data());
    AddDifference(yl, rows.spread.data(), w, out.data());
}

// The colour rows into pixels of a layout known when compiling, which the compiler unrolls.
// The rows are read through restricted pointers: a byte store may alias anything, and would
// otherwise reload each row's address for every pixel.
template <int N, int R, int G, int B>
void Interleave(const RowBuffers& rows, int w, uint8_t* __restrict out)
{
    const uint8_t* __restrict r = rows.r.data();
    const uint8_t* __restrict g = rows.g.data();
    const uint8_t* __restrict b = rows.b.data();
    for (int x = 0; x < w; ++x, out += N) {
        out[R] = r[x];
        out[G] = g[x];
        out[B] = b[x];
    }
}

} // namespace

// Full-range luma and chroma back to red, green and blue, written straight into the target
// rows; chroma at half the output's size is brought up with 3:1 weights between neighbouring
// samples in both directions, chroma at its size is taken pixel for pixel. The conversion is
// linear, so the colour differences are formed once per chroma sample and interpolated
// instead of the chroma itself.
void CFifDecoder::ToRgb(
    const std::vector<std::vector<uint8_t>>& planes, int w, int h, const PixelLayout& layout) const
{
    const uint8_t* luma = planes[0].data();
    const int n = layout.bytes, ro = layout.red, go = layout.green, bo = layout.blue;
    if (planes.size() == 1) {
        for (int y = 0; y < h; ++y) {
            const uint8_t* yl = luma + static_cast<size_t>(y) * w;
            uint8_t* out = layout.Row(y, h);
            for (int x = 0; x < w; ++x, out += n)
                out[ro] = out[go] = out[bo] = yl[x];
        }
        return;
    }
    // Chroma comes at half the output's size, or at its size when the picture is reduced.
    const bool fullChroma = planes[1].size() == static_cast<size_t>(w) * h;
    const int cw = fullChroma ? w : HalfUp(w), ch = fullChroma ? h : HalfUp(h);
    RowBuffers rows(w, cw);
    for (int y = 0; y < h; ++y) {
        const int cy = fullChroma ? y : y >> 1;
        const int ny = fullChroma ? y : (y & 1) ? std::min(cy + 1, ch - 1) : std::max(cy - 1, 0);
        const uint8_t* cb0 = &planes[1][static_cast<size_t>(cy) * cw];
        const uint8_t* cb1 = &planes[1][static_cast<size_t>(ny) * cw];
        const uint8_t* cr0 = &planes[2][static_cast<size_t>(cy) * cw];
        const uint8_t* cr1 = &planes[2][static_cast<size_t>(ny) * cw];
        rows.Differences(cb0, cb1, cr0, cr1, cw);
        const uint8_t* yl = luma + static_cast<size_t>(y) * w;
        ChannelRow(yl, rows.dr, w, fullChroma, rows, rows.r);
        ChannelRow(yl, rows.dg, w, fullChroma, rows, rows.g);
        ChannelRow(yl, rows.db, w, fullChroma, rows, rows.b);
        uint8_t* out = layout.Row(y, h);
        if (n == 3 && ro == 2 && go == 1 && bo == 0)
            Interleave<3, 2, 1, 0>(rows, w, out); // a bitmap's rows
        else
            for (int x = 0; x < w; ++x, out += n) {
                out[ro] = rows.r[x];
                out[go] = rows.g[x];
                out[bo] = rows.b[x];
            }
    }
}

int CFifDecoder::DecodeRgb(std::vector<uint8_t>& rgb, int& width, int& height)
{
    if (!m_open)
        return FIF_ERR_NO_IMAGE;
    width = m_outW ? m_outW : m_image.Width();
    height = m_outH ? m_outH : m_image.Height();
    try {
        rgb.resize(static_cast<size_t>(width) * height * 3);
    } catch (const std::bad_alloc&) {
        return FIF_ERR_NO_MEMORY;
    }
    return DecodeInto({ rgb.data(), width * 3, false, 0, 1, 2, 3, -1 });
}

int CFifDecoder::DecodeInto(const PixelLayout& layout)
{
    if (!m_open)
        return FIF_ERR_NO_IMAGE;
    const int width = m_outW ? m_outW : m_image.Width();
    const int height = m_outH ? m_outH : m_image.Height();
    std::vector<std::vector<uint8_t>> planes;
    try {
        if (const int rc = DecodePlanes(planes, width, height); rc != FIF_OK)
            return rc;
    } catch (const std::bad_alloc&) {
        return FIF_ERR_NO_MEMORY;
    }
    if (layout.zero >= 0)
        for (int y = 0; y < height; ++y) {
            uint8_t* out = layout.Row(y, height);
            for (int x = 0; x < width; ++x)
                out[x * layout.bytes + layout.zero] = 0;
        }
    ToRgb(planes, width, height, layout);
    return FIF_OK;
}

uint8_t* CFifDecoder::Row(uint8_t* first, int y, int h, int rowBytes) const
{
    return first + static_cast<size_t>(m_bottomUp ? h - 1 - y : y) * rowBytes;
}

// Palette output: free entries first take the colours that serve this picture best, then
// every pixel takes its nearest entry, dithered when asked.
void CFifDecoder::WritePalette(const uint8_t* rgb, int w, int h, uint8_t* first, int rowBytes)
{
    int freeCount = 0;
    for (int i = 0; i < m_paletteCount; ++i)
        freeCount += m_flags[i] == FIF_ENTRY_FREE;
    bool usable[256];
    std::fill(std::begin(usable), std::end(usable), true);
    if (freeCount > 0) {
        const std::vector<Rgb> chosen = ChooseColours(rgb, static_cast<size_t>(w) * h, freeCount);
        size_t next = 0;
        for (int i = 0; i < m_paletteCount; ++i) {
            if (m_flags[i] != FIF_ENTRY_FREE)
                continue;
            // A picture with fewer colours than free entries leaves the rest black and unused.
            usable[i] = next < chosen.size();
            m_palette[i] = usable[i] ? chosen[next++] : Rgb { 0, 0, 0 };
        }
    }
    CPaletteMapper mapper(m_palette.data(), usable, m_paletteCount);
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = rgb + static_cast<size_t>(y) * w * 3;
        uint8_t* out = Row(first, y, h, rowBytes);
        for (int x = 0; x < w; ++x) {
            const int d = m_dither ? kBayer[y & 3][x & 3] : 0;
            out[x] = mapper.Map(
                Clamp8(in[3 * x] + d), Clamp8(in[3 * x + 1] + d), Clamp8(in[3 * x + 2] + d));
        }
    }
}

int CFifDecoder::Decompress(uint8_t* firstPixel, int rowBytes)
{
    if (!m_open)
        return FIF_ERR_NO_IMAGE;
    const int w = m_outW ? m_outW : m_image.Width();
    const int h = m_outH ? m_outH : m_image.Height();
    if (!firstPixel || rowBytes < w * m_pixelBytes)
        return FIF_ERR_ARGUMENT;
    if (!m_paletteOutput) {
        PixelLayout layout { firstPixel, rowBytes, m_bottomUp, 0, 0, 0, m_pixelBytes, -1 };
        for (int k = 0; k < m_pixelBytes; ++k) {
            const int c = m_pixelCodes[k];
            (c == 1 ? layout.red : c == 2 ? layout.green : c == 3 ? layout.blue : layout.zero) = k;
        }
        return DecodeInto(layout);
    }
    std::vector<uint8_t> rgb;
    int ow = 0, oh = 0;
    if (const int rc = DecodeRgb(rgb, ow, oh); rc != FIF_OK)
        return rc;
    WritePalette(rgb.data(), w, h, firstPixel, rowBytes);
    return FIF_OK;
}

} // namespace fif
