#pragma once

// Constants and limits of the FIF and FTT files (FORMAT.md), shared by the encoder and the
// decoder so that both walk the quadtree and place domains by the same arithmetic.

#include <cstdint>

namespace fif {

// FORMAT.md "Header".
inline constexpr uint8_t kFifMagic[4] = { 'F', 'I', 'F', '1' };
inline constexpr uint8_t kFttMagic[4] = { 'F', 'T', 'T', '1' };
inline constexpr int kVersion = 1;
inline constexpr int kHeaderBytes = 20;

// The largest stored picture and the largest picture a decoder builds. Both bound every
// allocation a file can cause: nothing is sized from a count the file states unchecked.
inline constexpr int kMaxStoredSide = 4096;
inline constexpr int kMaxOutputSide = 4096;
inline constexpr int64_t kMaxOutputPixels = 4096LL * 4096LL;

inline constexpr int kMaxLevels = 6;
inline constexpr int kMinRootLog2 = 1;
inline constexpr int kMaxRootLog2 = 6;
inline constexpr int kMaxRadius = 15;
inline constexpr int kMaxNameBytes = 255;

// Header flag bits.
inline constexpr uint8_t kFlagSharedTables = 1;

// Contrast factors are k / kScaleSteps for k in [-kScaleSteps, kScaleSteps].
inline constexpr int kScaleSteps = 16;

// Symbol alphabets of one table set, in the order they are stored (FORMAT.md "Code tables").
enum Alphabet : int { kAlphaMean = 0, kAlphaScale, kAlphaOffset, kAlphaIsometry, kAlphaCount };
inline constexpr int kAlphabetSize[kAlphaCount]
    = { 512, 2 * kScaleSteps + 1, 2 * kMaxRadius + 1, 8 };
// One set codes the luma channel, the other both chroma channels.
inline constexpr int kTableSets = 2;
inline constexpr int kMaxCodeLength = 12;

// The eight isometries of a block: bit 2 swaps the axes, then bit 0 mirrors the domain's first
// axis and bit 1 its second. Mapping range pixel (i, j) of a w x h block gives domain pixel
// (p, q) of a block that is w x h, or h x w when the axes are swapped.
inline constexpr bool IsometrySwaps(int iso)
{
    return (iso & 4) != 0;
}

struct BlockPoint {
    int p;
    int q;
};
inline constexpr BlockPoint MapIsometry(int iso, int i, int j, int w, int h)
{
    int p = IsometrySwaps(iso) ? j : i;
    int q = IsometrySwaps(iso) ? i : j;
    const int pw = IsometrySwaps(iso) ? h : w;
    const int qh = IsometrySwaps(iso) ? w : h;
    if (iso & 1)
        p = pw - 1 - p;
    if (iso & 2)
        q = qh - 1 - q;
    return { p, q };
}

// Zigzag folding of a signed difference into a symbol: 0, -1, 1, -2, ... -> 0, 1, 2, 3, ...
inline constexpr int FoldSigned(int v)
{
    return v >= 0 ? 2 * v : -2 * v - 1;
}
inline constexpr int UnfoldSigned(int s)
{
    return (s >> 1) ^ -(s & 1);
}

// Where the domain of a range block lies in the plane's half-size (decimated) image: the
// domain is centred on the range block and moved by whole steps of the level's block size.
// `dw` and `dh` are the domain's size in decimated pixels; `limitW` and `limitH` the
// decimated plane's size. Encoder and decoder both call this with stored coordinates.
struct DomainOrigin {
    int u;
    int v;
};
inline DomainOrigin PlaceDomain(int x, int y, int w, int h, int blockSize, int dx, int dy, int dw,
    int dh, int limitW, int limitH)
{
    const int step = blockSize / 2 > 0 ? blockSize / 2 : 1;
    int u = (x + w / 2) / 2 - dw / 2 + dx * step;
    int v = (y + h / 2) / 2 - dh / 2 + dy * step;
    u = u > limitW - dw ? limitW - dw : u;
    v = v > limitH - dh ? limitH - dh : v;
    return { u < 0 ? 0 : u, v < 0 ? 0 : v };
}

inline constexpr int HalfUp(int v)
{
    return (v + 1) / 2;
}

// The mean the last of four children of full size is coded against: the one that keeps the
// four means' sum at four times their parent's. (Clipped children have unequal areas and are
// coded against the parent's mean, as the other three are.)
inline constexpr int LastChildPrediction(int parentMean, int sumOfThree)
{
    const int p = 4 * parentMean - sumOfThree;
    return p < 0 ? 0 : p > 255 ? 255 : p;
}

} // namespace fif
