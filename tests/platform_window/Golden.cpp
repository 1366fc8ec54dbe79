#include "Golden.h"

#include "platform/backend/headless/HeadlessScreen.h"

#include <cstdlib>
#include <fstream>
#include <vector>

namespace golden {

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb; // top to bottom, 0x00RRGGBB
};

// A test folder that borrows this helper keeps its golden images in its own folder.
#ifndef ATLAS_GOLDEN_DIR
#define ATLAS_GOLDEN_DIR ATLAS_SOURCE_DIR "/tests/platform_window/golden"
#endif

std::string PathOf(const char* name, const char* suffix)
{
    return std::string(ATLAS_GOLDEN_DIR) + "/" + name + suffix + ".bmp";
}

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(v & 0xFF), out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF), Put16(out, v >> 16);
}
uint32_t Get32(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

bool Write(const std::string& path, const Image& img)
{
    size_t stride = (static_cast<size_t>(img.width) * 3 + 3) & ~size_t { 3 };
    std::vector<uint8_t> out;
    out.push_back('B'), out.push_back('M');
    Put32(out, static_cast<uint32_t>(54 + stride * img.height));
    Put32(out, 0), Put32(out, 54), Put32(out, 40);
    Put32(out, static_cast<uint32_t>(img.width)), Put32(out, static_cast<uint32_t>(img.height));
    Put16(out, 1), Put16(out, 24);
    for (int i = 0; i < 6; ++i)
        Put32(out, 0);
    for (int y = img.height - 1; y >= 0; --y) {
        for (int x = 0; x < img.width; ++x) {
            uint32_t p = img.rgb[static_cast<size_t>(y) * img.width + x];
            out.push_back(p & 0xFF), out.push_back((p >> 8) & 0xFF),
                out.push_back((p >> 16) & 0xFF);
        }
        out.resize(out.size() + stride - img.width * 3);
    }
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

bool Read(const std::string& path, Image& img)
{
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || Get32(b, 28) % 65536 != 24)
        return false;
    img.width = static_cast<int>(Get32(b, 18));
    img.height = static_cast<int>(Get32(b, 22));
    size_t stride = (static_cast<size_t>(img.width) * 3 + 3) & ~size_t { 3 };
    size_t offset = Get32(b, 10);
    if (img.width <= 0 || img.height <= 0 || offset + stride * img.height > b.size())
        return false;
    img.rgb.resize(static_cast<size_t>(img.width) * img.height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            size_t at = offset + stride * (img.height - 1 - y) + x * 3;
            img.rgb[static_cast<size_t>(y) * img.width + x]
                = b[at] | (b[at + 1] << 8) | (b[at + 2] << 16);
        }
    return true;
}

Image Capture(const RECT& area)
{
    Image img { area.right - area.left, area.bottom - area.top, {} };
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            img.rgb.push_back(platform::headless::Pixel(x, y) & 0xFFFFFF);
    return img;
}

} // namespace

std::string Check(const char* name, const RECT& area)
{
    Image actual = Capture(area);
    const char* update = std::getenv("ATLAS_UPDATE_GOLDEN");
    if (update && *update && *update != '0')
        return Write(PathOf(name, ""), actual) ? "" : "cannot write the golden image";
    Image expected;
    if (!Read(PathOf(name, ""), expected))
        return "no golden image " + PathOf(name, "")
            + " (run with ATLAS_UPDATE_GOLDEN=1 to make it)";
    int wrong = 0;
    if (expected.width != actual.width || expected.height != actual.height)
        wrong = -1;
    else
        for (size_t i = 0; i < actual.rgb.size(); ++i)
            wrong += actual.rgb[i] != expected.rgb[i];
    if (wrong == 0)
        return "";
    Write(PathOf(name, "-actual"), actual);
    return (wrong < 0 ? std::string("size differs") : std::to_string(wrong) + " pixels differ")
        + "; see " + PathOf(name, "-actual");
}

} // namespace golden
