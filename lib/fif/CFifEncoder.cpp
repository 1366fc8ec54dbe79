#include "fif/CFifEncoder.h"

#include "fif/CBitWriter.h"
#include "fif/FifFormat.h"
#include "fif/PlaneOps.h"

#include <algorithm>
#include <cmath>

namespace fif {

namespace {

uint8_t Clamp8(double v) { return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 255)); }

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
    std::vector<std::vector<uint8_t>> planes{std::move(y)};
    if (p.grey)
        return planes;
    for (auto* full : {&cb, &cr}) {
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

double ThresholdForQuality(int quality)
{
    return 0.5 * std::exp2((100 - std::clamp(quality, 0, 100)) / 8.0);
}

// Receives the code's symbols in stream order: counts them, or writes them into their
// sections (split bits and means in part 0 of a level, the rest in part 1).
class CFifEncoder::CSink {
public:
    explicit CSink(const CCodeTables* tables) : m_tables(tables)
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
    if (picture.width < 1 || picture.height < 1 || picture.width > kMaxStoredSide ||
        picture.height > kMaxStoredSide ||
        picture.rgb.size() != static_cast<size_t>(picture.width) * picture.height * 3)
        return false;
    if (options.levels < 1 || options.levels > kMaxLevels || options.rootLog2 > kMaxRootLog2 ||
        options.rootLog2 - (options.levels - 1) < 1 || options.radius < 0 || options.radius > kMaxRadius)
        return false;
    m_width = picture.width;
    m_height = picture.height;
    m_geometry.rootLog2 = options.rootLog2;
    m_geometry.levels = options.levels;
    for (int l = 0; l < 8; ++l) {
        // The smallest blocks are many; a nearer window keeps their search affordable and
        // their offsets cheap to code.
        const int size = (1 << options.rootLog2) >> std::min(l, options.rootLog2);
        m_geometry.radius[l] = size <= 2 ? std::min(options.radius, 4) : options.radius;
    }
    const std::vector<std::vector<uint8_t>> planes = SplitPlanes(picture);
    m_channels = static_cast<int>(planes.size());
    m_planes.assign(m_channels, {});
    for (int c = 0; c < m_channels; ++c) {
        const int w = c == 0 ? m_width : HalfUp(m_width);
        const int h = c == 0 ? m_height : HalfUp(m_height);
        m_planes[c].Analyse(planes[c].data(), w, h, m_geometry);
    }
    return true;
}

void CFifEncoder::Walk(double threshold, CSink& sink) const
{
    for (int c = 0; c < m_channels; ++c)
        WalkChannel(c, threshold, sink);
}

// The same walk as the decoder's (CFractalCode): roots in raster order, then level by level
// a split bit for every block present and the transforms of a split block's children.
// Within a level, the means and the rest of the transforms go to separate parts in the same
// block order.
void CFifEncoder::WalkChannel(int channel, double threshold, CSink& sink) const
{
    const CPlaneAnalysis& a = m_planes[channel];
    auto transform = [&](const BlockFit& f, int predicted, int level) {
        sink.Symbol(kAlphaMean, FoldSigned(f.mean - predicted));
        sink.Symbol(kAlphaScale, f.scale + kScaleSteps);
        if (f.scale == 0)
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
            const BlockFit& f = a.Fit(0, gx, gy);
            transform(f, predicted, 0);
            predicted = f.mean;
            present.push_back({gx, gy});
        }
    for (int level = 1; level < m_geometry.levels; ++level) {
        sink.Begin(channel, level);
        const int parentSize = a.BlockSize(level - 1);
        std::vector<Present> next;
        for (const Present& p : present) {
            const BlockFit& f = a.Fit(level - 1, p.gx, p.gy);
            const int w = std::min(parentSize, a.Width() - p.gx * parentSize);
            const int h = std::min(parentSize, a.Height() - p.gy * parentSize);
            const bool split = f.error > threshold * w * h;
            sink.Bit(split);
            if (!split)
                continue;
            for (int k = 0; k < 4; ++k) {
                const int cx = 2 * p.gx + (k & 1);
                const int cy = 2 * p.gy + (k >> 1);
                if (cx >= a.GridWidth(level) || cy >= a.GridHeight(level))
                    continue;
                transform(a.Fit(level, cx, cy), f.mean, level);
                next.push_back({cx, cy});
            }
        }
        present = std::move(next);
    }
}

CodeStatistics CFifEncoder::Statistics(double threshold) const
{
    CSink counter(nullptr);
    Walk(threshold, counter);
    return counter.Stats();
}

// FORMAT.md "Header", then the tables or the shared table's identity, the section directory
// and the sections.
std::vector<uint8_t> CFifEncoder::Write(double threshold, const CTransformTable* shared,
                                        const std::string& tableName) const
{
    const CCodeTables own = shared ? CCodeTables{} : CCodeTables::Build(Statistics(threshold), false);
    const CCodeTables& tables = shared ? shared->Tables() : own;
    CSink writer(&tables);
    Walk(threshold, writer);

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

double CFifEncoder::ChooseThreshold(const FifEncodeOptions& options, const CTransformTable* shared,
                                    const std::string& tableName) const
{
    double threshold = ThresholdForQuality(options.quality);
    if (options.maxBytes == 0)
        return threshold;
    // Each step codes the picture a little coarser; sizes fall steadily with the threshold.
    for (int step = 0; step < 80; ++step) {
        if (Write(threshold, shared, tableName).size() <= options.maxBytes)
            break;
        threshold *= 1.15;
    }
    return threshold;
}

std::vector<uint8_t> CFifEncoder::Encode(const FifPicture& picture, const FifEncodeOptions& options)
{
    CFifEncoder encoder;
    if (!encoder.Analyse(picture, options))
        return {};
    return encoder.Write(encoder.ChooseThreshold(options, nullptr, {}), nullptr, {});
}

} // namespace fif
