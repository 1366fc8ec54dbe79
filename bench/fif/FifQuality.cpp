// Prints the codec's quality figures on the benchmark masters: PSNR at the data set's budget
// beside libjpeg-turbo at the same byte size, and enlargement: a picture stored at half size
// decoded at twice its size against the same decode at its own size enlarged bilinearly,
// both held against the full-size master; and the reduced decode at the picture floater's
// size against the master reduced by area means. Writes the pictures it compares as PNG files.
//
//   bench_fif_quality [OUTDIR]

#include "BenchPictures.h"
#include "fif/CFifDecoder.h"
#include "fif/CFifEncoder.h"

#include <cstdio>
#include <filesystem>
#include <future>

namespace {

std::vector<uint8_t> Encode(const fifbench::Picture& p)
{
    fif::FifEncodeOptions options;
    options.maxBytes = p.rgb.size() / 10;
    return fif::CFifEncoder::Encode({ p.width, p.height, false, p.rgb }, options);
}

fifbench::Picture Decode(const std::vector<uint8_t>& file, int w, int h, const std::string& name)
{
    fif::CFifDecoder d;
    fifbench::Picture out;
    out.name = name;
    if (d.OpenImage(file.data(), file.size()) != 0 || d.SetOutputSize(w, h) != 0
        || d.DecodeRgb(out.rgb, out.width, out.height) != 0)
        return {};
    return out;
}

// The best JPEG quality whose file is no larger than `bytes`.
std::vector<uint8_t> JpegWithin(const fifbench::Picture& p, size_t bytes)
{
    std::vector<uint8_t> best = fifbench::EncodeJpeg(p, 1);
    int lo = 1, hi = 100;
    while (lo <= hi) {
        const int q = (lo + hi) / 2;
        std::vector<uint8_t> j = fifbench::EncodeJpeg(p, q);
        if (j.size() <= bytes) {
            best = std::move(j);
            lo = q + 1;
        } else {
            hi = q - 1;
        }
    }
    return best;
}

struct Result {
    std::string line;
};

Result Measure(const fifbench::Picture& master, const std::filesystem::path& out)
{
    char line[512];
    const std::vector<uint8_t> fif = Encode(master);
    const fifbench::Picture decoded = Decode(fif, master.width, master.height, master.name);
    const std::vector<uint8_t> jpeg = JpegWithin(master, fif.size());
    fifbench::Picture viaJpeg;
    fifbench::DecodeJpeg(jpeg, 1, viaJpeg.rgb, viaJpeg.width, viaJpeg.height);

    // Reduction: the picture floater's size decoded straight from the full-size code, against
    // the master reduced by area means.
    const fifbench::Picture reduced = Decode(fif, 350, 222, master.name);
    const fifbench::Picture areaReduced = fifbench::AreaResize(master, 350, 222);
    const double reducedPsnr = fifbench::Psnr(reduced.rgb, areaReduced.rgb);
    // The same for the JPEG of the same byte size decoded at a quarter by its DCT scaling.
    fifbench::Picture jpegQuarter;
    fifbench::DecodeJpeg(jpeg, 4, jpegQuarter.rgb, jpegQuarter.width, jpegQuarter.height);
    const double jpegQuarterPsnr = fifbench::Psnr(jpegQuarter.rgb, areaReduced.rgb);

    // Enlargement: stored from the half-size picture.
    const fifbench::Picture half
        = fifbench::AreaResize(master, master.width / 2, master.height / 2);
    const std::vector<uint8_t> halfFif = Encode(half);
    const fifbench::Picture twice = Decode(halfFif, master.width, master.height, master.name);
    const fifbench::Picture once = Decode(halfFif, half.width, half.height, master.name);
    const fifbench::Picture bilinear = fifbench::BilinearResize(once, master.width, master.height);
    const fifbench::Picture sourceBilinear
        = fifbench::BilinearResize(half, master.width, master.height);

    std::snprintf(line, sizeof line,
        "%-26s fif %7zu B (1/%.1f) %.2f dB | jpeg %7zu B %.2f dB | 350x222: fif %.2f dB, jpeg 1/4 "
        "%.2f dB | x2: fif %.2f dB, "
        "1x+bilinear %.2f dB, source/2+bilinear %.2f dB",
        master.name.c_str(), fif.size(), master.rgb.size() / static_cast<double>(fif.size()),
        fifbench::Psnr(decoded.rgb, master.rgb), jpeg.size(),
        fifbench::Psnr(viaJpeg.rgb, master.rgb), reducedPsnr, jpegQuarterPsnr,
        fifbench::Psnr(twice.rgb, master.rgb), fifbench::Psnr(bilinear.rgb, master.rgb),
        fifbench::Psnr(sourceBilinear.rgb, master.rgb));
    const std::string base = (out / master.name).string();
    fifbench::WritePng(base + "-master.png", master);
    fifbench::WritePng(base + "-fif.png", decoded);
    fifbench::WritePng(base + "-jpeg-same-size.png", viaJpeg);
    fifbench::WritePng(base + "-x2-fif.png", twice);
    fifbench::WritePng(base + "-x2-bilinear.png", bilinear);
    return { line };
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path out = argc > 1 ? argv[1] : "fif-quality";
    std::filesystem::create_directories(out);
    const std::vector<fifbench::Picture> masters = fifbench::LoadMasters();
    if (masters.empty()) {
        std::fprintf(stderr, "no masters: fetch the sources first (scripts/fetch-sources)\n");
        return 1;
    }
    std::vector<std::future<Result>> jobs;
    for (const auto& m : masters)
        jobs.push_back(std::async(std::launch::async, [&m, &out] { return Measure(m, out); }));
    for (auto& j : jobs)
        std::printf("%s\n", j.get().line.c_str());
    std::printf("pictures in %s\n", std::filesystem::absolute(out).string().c_str());
    return 0;
}
