#include "fif/CFifEncoder.h"

#include "fif/CBitWriter.h"
#include "fif/CPartition.h"
#include "fif/FifFormat.h"
#include "fif/PlaneOps.h"

#include <algorithm>
#include <cmath>

namespace fif {

namespace {

uint8_t Clamp8(double v)
{
    return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
}

// Full-range luma and chroma, the chroma halved in both directions.
std::vector<std::vector<uint8_t>> SplitPlanes(const FifPicture& p)
{
    const size_t n = static_cast<size_t>(p.width) * p.height;
    std::vector<uint8_t> y(n), cb(n), cr(n);
    for (size_t i = 0; i < n; ++i) {
        const double r = p.rgb[3 * i], g = p.rgb[3 * i + 1], b = p.rgb[3 * i + 2];
        y[i] = p.grey ? static_cast<uint8_t>(g) : Clamp8(0.299 * r + 0.587 * g + 0.114 * b);
        cb[i] = Clamp8(128 - 0.168736 * r - 0.331264 * g + 0.5 * b);
        cr[i] = Clamp8(128 + 0.5 * r - 0.418688 * g - 0.081312 * b);
    }
    std::vector<std::vector<uint8_t>> planes { std::move(y) };
    if (p.grey)
        return planes;
    for (auto* full : { &cb, &cr }) {
        std::vector<uint8_t> half(static_cast<size_t>(HalfUp(p.width)) * HalfUp(p.height));
        DecimatePlane(full->data(), p.width, p.height, half.data());
        planes.push_back(std::move(half));
    }
    return planes;
}

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

} // namespace

double LambdaForQuality(int quality)
{
    return 2.0 * std::exp2((100 - std::clamp(quality, 0, 100)) / 8.0);
}

namespace {

// A split block costs at least its own mean and four children's means and contrasts, some
// 30 bits more than a leaf with a transform; a block whose error is below that many bits at
// the smallest lambda is never split, so its children need no search.
constexpr double kSplitErrorBound = 12.0;

// What a squared error in each plane costs in squared error of red, green and blue: a luma
// error shows once in each of the three; a chroma error shows in the colour differences
// (Cb: 0.344² + 1.772², Cr: 1.402² + 0.714²) and, the chroma being half size, on four pixels.
// Each plane's lambda is divided by its weight relative to luma.
constexpr double kPlaneWeight[3]
    = { 3.0, 4 * (0.344136 * 0.344136 + 1.772 * 1.772), 4 * (1.402 * 1.402 + 0.714136 * 0.714136) };

// How ChooseLambda looks for the finest coding within a budget: steps of 15 %, then the last
// step halved four times, to under 1 %.
constexpr double kLambdaStep = 1.15;
constexpr int kLambdaRefinements = 4;

double PlaneLambda(double lambda, int channel)
{
    return lambda * kPlaneWeight[0] / kPlaneWeight[channel];
}

} // namespace

// Receives the code's symbols in stream order: counts them, or writes them into their
// sections (split bits and means in part 0 of a level, the rest in part 1).
class CFifEncoder::CSink {
public:
    explicit CSink(const CCodeTables* tables)
        : m_tables(tables)
    {
        if (m_tables)
            m_writers.resize(3 * kMaxLevels * 2);
    }

    void Begin(int channel, int level)
    {
        m_set = channel == 0 ? 0 : 1;
        m_section = (channel * kMaxLevels + level) * 2;
    }
    void Bit(bool b)
    {
        if (m_tables)
            m_writers[m_section].Put(b ? 1 : 0, 1);
    }
    void Symbol(int alphabet, int symbol)
    {
        const int part = alphabet == kAlphaMean ? 0 : 1;
        if (m_tables)
            m_tables->Code(m_set, alphabet).Encode(m_writers[m_section + part], symbol);
        else
            ++m_stats.counts[m_set][alphabet][symbol];
    }
    std::vector<uint8_t> Section(int channel, int level, int part)
    {
        return m_writers[(channel * kMaxLevels + level) * 2 + part].Finish();
    }
    const CodeStatistics& Stats() const { return m_stats; }

private:
    const CCodeTables* m_tables;
    int m_set = 0;
    int m_section = 0;
    std::vector<CBitWriter> m_writers;
    CodeStatistics m_stats;
};

bool CFifEncoder::Analyse(const FifPicture& picture, const FifEncodeOptions& options)
{
    if (picture.width < 1 || picture.height < 1 || picture.width > kMaxStoredSide
        || picture.height > kMaxStoredSide
        || picture.rgb.size() != static_cast<size_t>(picture.width) * picture.height * 3)
        return false;
    if (options.levels < 1 || options.levels > kMaxLevels || options.rootLog2 > kMaxRootLog2
        || options.rootLog2 - (options.levels - 1) < 1 || options.radius < 0
        || options.radius > kMaxRadius || options.wideRadius < 0 || options.wideRadius > kMaxRadius)
        return false;
    m_width = picture.width;
    m_height = picture.height;
    m_geometry.rootLog2 = options.rootLog2;
    m_geometry.levels = options.levels;
    for (int l = 0; l < 8; ++l) {
        // The smallest blocks are many; a nearer window keeps their search affordable and
        // their offsets cheap to code.
        const int size = (1 << options.rootLog2) >> std::min(l, options.rootLog2);
        m_geometry.radius[l] = size <= 2 ? std::min(options.radius, 4)
            : size == 4                  ? options.wideRadius
                                         : options.radius;
    }
    const std::vector<std::vector<uint8_t>> planes = SplitPlanes(picture);
    m_channels = static_cast<int>(planes.size());
    m_planes.assign(m_channels, {});
    m_minLambda = LambdaForQuality(options.quality);
    for (int c = 0; c < m_channels; ++c) {
        const int w = c == 0 ? m_width : HalfUp(m_width);
        const int h = c == 0 ? m_height : HalfUp(m_height);
        m_planes[c].Analyse(
            planes[c].data(), w, h, m_geometry, kSplitErrorBound * PlaneLambda(m_minLambda, c));
        m_planes[c].Compact();
    }
    return true;
}

// The same walk as the decoder's (CFractalCode): roots in raster order, then level by level
// a split bit for every block present and the means of a split block's children. Leaves also
// get the rest of their transform, in a separate part of their level in the same order.
void CFifEncoder::WalkChannel(int channel, const CPartition& partition, CSink& sink) const
{
    const CPlaneAnalysis& a = m_planes[channel];
    const int levels = m_geometry.levels;
    auto block = [&](int level, int gx, int gy, int predicted) {
        const BlockFit& f = a.Fit(level, gx, gy);
        const BlockChoice choice = partition.At(level, gx, gy);
        sink.Symbol(kAlphaMean, FoldSigned(f.mean - predicted));
        if (choice == kBlockSplit)
            return;
        const int scale = choice == kBlockTransform ? f.scale : 0;
        sink.Symbol(kAlphaScale, scale + kScaleSteps);
        if (scale == 0)
            return;
        sink.Symbol(kAlphaIsometry, f.iso);
        sink.Symbol(kAlphaOffset, f.dx + m_geometry.radius[level]);
        sink.Symbol(kAlphaOffset, f.dy + m_geometry.radius[level]);
    };
    struct Present {
        int gx, gy;
    };
    std::vector<Present> present;
    sink.Begin(channel, 0);
    int predicted = 128;
    for (int gy = 0; gy < a.GridHeight(0); ++gy)
        for (int gx = 0; gx < a.GridWidth(0); ++gx) {
            block(0, gx, gy, predicted);
            predicted = a.Fit(0, gx, gy).mean;
            present.push_back({ gx, gy });
        }
    for (int level = 1; level < levels; ++level) {
        sink.Begin(channel, level);
        std::vector<Present> next;
        for (const Present& p : present) {
            const bool split = partition.At(level - 1, p.gx, p.gy) == kBlockSplit;
            sink.Bit(split);
            if (!split)
                continue;
            const int parentSize = a.BlockSize(level - 1);
            const bool full
                = (p.gx + 1) * parentSize <= a.Width() && (p.gy + 1) * parentSize <= a.Height();
            const int parentMean = a.Fit(level - 1, p.gx, p.gy).mean;
            int sum = 0;
            for (int k = 0; k < 4; ++k) {
                const int cx = 2 * p.gx + (k & 1);
                const int cy = 2 * p.gy + (k >> 1);
                if (cx >= a.GridWidth(level) || cy >= a.GridHeight(level))
                    continue;
                block(level, cx, cy,
                    full && k == 3 ? LastChildPrediction(parentMean, sum) : parentMean);
                sum += a.Fit(level, cx, cy).mean;
                next.push_back({ cx, cy });
            }
        }
        present = std::move(next);
    }
}

void CFifEncoder::Walk(const std::vector<CPartition>& partitions, CSink& sink) const
{
    for (int c = 0; c < m_channels; ++c)
        WalkChannel(c, partitions[c], sink);
}

std::vector<CPartition> CFifEncoder::Partitions(double lambda, const CodeCosts& costs) const
{
    std::vector<CPartition> partitions(m_channels);
    for (int c = 0; c < m_channels; ++c)
        partitions[c].Choose(
            m_planes[c], c == 0 ? 0 : 1, PlaneLambda(std::max(lambda, m_minLambda), c), costs);
    return partitions;
}

CodeStatistics CFifEncoder::Count(const std::vector<CPartition>& partitions) const
{
    CSink counter(nullptr);
    Walk(partitions, counter);
    return counter.Stats();
}

// A first choice with rough bit costs, then a second with the costs of the code the first
// one gave, so the choice and the tables it is written with fit each other.
CodeStatistics CFifEncoder::Statistics(double lambda) const
{
    const std::vector<CPartition> first = Partitions(lambda, CodeCosts::Estimate());
    const CCodeTables tables = CCodeTables::Build(Count(first), true);
    return Count(Partitions(lambda, CodeCosts::From(tables)));
}

// FORMAT.md "Header", then the tables or the shared table's identity, the section directory
// and the sections.
std::vector<uint8_t> CFifEncoder::Write(
    double lambda, const CTransformTable* shared, const std::string& tableName) const
{
    CCodeTables own;
    std::vector<CPartition> partitions;
    if (shared) {
        partitions = Partitions(lambda, CodeCosts::From(shared->Tables()));
    } else {
        partitions
            = Partitions(lambda, CodeCosts::From(CCodeTables::Build(Statistics(lambda), true)));
        own = CCodeTables::Build(Count(partitions), false);
    }
    const CCodeTables& tables = shared ? shared->Tables() : own;
    CSink writer(&tables);
    Walk(partitions, writer);

    const std::string name = shared ? tableName.substr(0, kMaxNameBytes) : std::string();
    std::vector<uint8_t> out(kFifMagic, kFifMagic + 4);
    out.push_back(kVersion);
    out.push_back(shared ? kFlagSharedTables : 0);
    Put16(out, static_cast<uint32_t>(m_width));
    Put16(out, static_cast<uint32_t>(m_height));
    out.push_back(m_channels == 3 ? 24 : 8);
    out.push_back(static_cast<uint8_t>(m_geometry.levels));
    out.push_back(static_cast<uint8_t>(m_geometry.rootLog2));
    out.push_back(static_cast<uint8_t>(name.size()));
    for (int l = 0; l < kMaxLevels; ++l)
        out.push_back(static_cast<uint8_t>(l < m_geometry.levels ? m_geometry.radius[l] : 0));
    out.insert(out.end(), name.begin(), name.end());
    if (shared)
        Put32(out, shared->Id());
    else
        own.Write(out);
    std::vector<std::vector<uint8_t>> sections;
    for (int c = 0; c < m_channels; ++c)
        for (int l = 0; l < m_geometry.levels; ++l)
            for (int part = 0; part < 2; ++part) {
                sections.push_back(writer.Section(c, l, part));
                Put32(out, static_cast<uint32_t>(sections.back().size()));
            }
    for (const auto& s : sections)
        out.insert(out.end(), s.begin(), s.end());
    return out;
}

double CFifEncoder::ChooseLambda(const FifEncodeOptions& options, const CTransformTable* shared,
    const std::string& tableName) const
{
    double lambda = LambdaForQuality(options.quality);
    if (options.maxBytes == 0)
        return lambda;
    auto fits = [&](double l) { return Write(l, shared, tableName).size() <= options.maxBytes; };
    // Each step codes the picture a little coarser; sizes fall steadily with lambda.
    int step = 0;
    for (; step < 80 && !fits(lambda); ++step)
        lambda *= kLambdaStep;
    if (step == 0)
        return lambda;
    // The step that fitted may leave a good part of the budget unused: halve the interval
    // between it and the step before, keeping the finest coding that fits.
    double tooFine = lambda / kLambdaStep;
    for (int k = 0; k < kLambdaRefinements; ++k) {
        const double middle = std::sqrt(tooFine * lambda);
        if (fits(middle))
            lambda = middle;
        else
            tooFine = middle;
    }
    return lambda;
}

std::vector<uint8_t> CFifEncoder::Encode(const FifPicture& picture, const FifEncodeOptions& options)
{
    CFifEncoder encoder;
    if (!encoder.Analyse(picture, options))
        return {};
    return encoder.Write(encoder.ChooseLambda(options, nullptr, {}), nullptr, {});
}

} // namespace fif
