/*
 * Compares a drawn picture with a stored PPM file, or rewrites that file when the environment asks
 * for it. MatchesGolden reads the golden picture through ReadPpm, checks the size, then counts the
 * pixels Differ reports and weighs them against the tolerance. Each failing path first saves the
 * drawn picture through WritePpm, so it can be looked at.
 */
#include "Golden.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace gditest {

namespace {

void WritePpm(const std::string& path, const std::vector<uint32_t>& pixels, int width, int height)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << ' ' << height << "\n255\n";
    for (uint32_t p : pixels) {
        const char rgb[3] = { char((p >> 16) & 0xFF), char((p >> 8) & 0xFF), char(p & 0xFF) };
        out.write(rgb, 3);
    }
}

// With a channel tolerance of 2, values 10 and 12 agree and 10 and 13 differ. The top byte is not
// compared.
bool Differ(uint32_t a, uint32_t b, int channel)
{
    for (int shift : { 0, 8, 16 }) {
        const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (d > channel || -d > channel)
            return true;
    }
    return false;
}

} // namespace

bool ReadPpm(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    // The bounds are checked before memory is sized from the header. On failure pixels is
    // untouched, but width and height may have changed.
    if (!(in >> magic >> width >> height >> maxval) || magic != "P6" || maxval != 255 || width <= 0
        || height <= 0 || width > 20000 || height > 20000)
        return false;
    // Exactly one whitespace byte ends the header. Skipping more could swallow pixel bytes that
    // look like whitespace.
    in.get();
    std::vector<unsigned char> bytes(static_cast<size_t>(width) * height * 3);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return false;
    pixels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (bytes[3 * i] << 16) | (bytes[3 * i + 1] << 8) | bytes[3 * i + 2];
    return true;
}

testing::AssertionResult MatchesGolden(const std::string& name, const std::vector<uint32_t>& pixels,
    int width, int height, const std::string& folder, const Tolerance& tolerance)
{
    const std::string golden
        = std::string(ATLAS_SOURCE_DIR) + "/tests/" + folder + "/golden/" + name + ".ppm";
    const char* update = std::getenv("ATLAS_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        WritePpm(golden, pixels, width, height);
        return testing::AssertionSuccess() << "rewrote " << golden;
    }
    std::vector<uint32_t> expected;
    int w = 0, h = 0;
    const std::string actual
        = std::string(ATLAS_BINARY_DIR) + "/tests/" + folder + "/" + name + "-actual.ppm";
    if (!ReadPpm(golden, expected, w, h)) {
        WritePpm(actual, pixels, width, height);
        return testing::AssertionFailure()
            << "no golden picture " << golden << "; wrote " << actual;
    }
    // Must come before the pixel loop, which uses one index for both pictures.
    if (w != width || h != height) {
        WritePpm(actual, pixels, width, height);
        return testing::AssertionFailure()
            << name << ": size " << width << "x" << height << ", golden " << w << "x" << h;
    }
    size_t differing = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
        differing += Differ(pixels[i], expected[i], tolerance.channel);
    // For 2560 pixels a share of 0.01 allows 25.6, so 25 differing pixels pass and 26 fail.
    if (double(differing) <= tolerance.share * double(pixels.size()))
        return testing::AssertionSuccess();
    WritePpm(actual, pixels, width, height);
    return testing::AssertionFailure()
        << name << ": " << differing << " pixels differ; wrote " << actual;
}

} // namespace gditest
