/*
 * Loads the source maps, cuts the benchmark masters out of them, and codes, decodes, resizes and
 * saves pictures for the comparisons. Pixels are held as packed rows of width * 3 bytes without
 * padding, and the offsets here depend on that. Cropping and resizing return a new picture and
 * leave their input alone. A source that can't be read or decoded becomes an empty picture of size
 * 0 x 0, which LoadMasters then drops through its size test.
 */
#include "BenchPictures.h"

#include "pictures/ImageFiles.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <jpeglib.h>
#include <png.h>

namespace fifbench {

namespace {

// pub must stay the first member: libjpeg is given its address, and OnJpegError casts that back to
// the whole struct.
struct JpegError {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

// libjpeg does not expect error_exit to return, and its default handler ends the process. The jump
// goes back to the setjmp in DecodeJpeg instead.
void OnJpegError(j_common_ptr c)
{
    longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1);
}

Picture LoadJpegFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    Picture p;
    p.name = path.stem().string();
    if (bytes.empty() || !DecodeJpeg(bytes, 1, p.rgb, p.width, p.height))
        return {};
    return p;
}

} // namespace

// A 1400 x 888 file with denominator 4 comes out as 350 x 222. On false the output arguments may
// already have been changed, so the caller must not use them.
bool DecodeJpeg(
    const std::vector<uint8_t>& jpeg, int denominator, std::vector<uint8_t>& rgb, int& w, int& h)
{
    jpeg_decompress_struct info {};
    JpegError error {};
    info.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = OnJpegError;
    // Set before the first libjpeg call that can fail. The zeroed info lets the destroy call work
    // even if creation itself failed.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg.data(), jpeg.size());
    jpeg_read_header(&info, TRUE);
    // These settings belong between jpeg_read_header, which fills in defaults, and
    // jpeg_start_decompress, which fixes the output size from them.
    info.out_color_space = JCS_RGB;
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(denominator);
    jpeg_start_decompress(&info);
    w = static_cast<int>(info.output_width);
    h = static_cast<int>(info.output_height);
    rgb.resize(static_cast<size_t>(w) * h * 3);
    // jpeg_read_scanlines advances output_scanline, which serves as both loop counter and row
    // index.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb.data() + static_cast<size_t>(info.output_scanline) * w * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

std::vector<uint8_t> EncodeJpeg(const Picture& p, int quality)
{
    return atlasbuild::pictures::EncodeJpeg({ p.width, p.height, false, p.rgb }, quality, true);
}

// The rectangle must lie inside p; LoadMasters tests that before it calls.
Picture Crop(const Picture& p, int x, int y, int w, int h)
{
    Picture out { p.name, w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3) };
    for (int r = 0; r < h; ++r)
        std::copy_n(&p.rgb[(static_cast<size_t>(y + r) * p.width + x) * 3], w * 3,
            &out.rgb[static_cast<size_t>(r) * w * 3]);
    return out;
}

Picture AreaResize(const Picture& p, int w, int h)
{
    return { p.name, w, h, fiftest::AreaResample({ p.width, p.height, false, p.rgb }, w, h) };
}

Picture BilinearResize(const Picture& p, int w, int h)
{
    // The picture stage's resampler, which enlarges bilinearly.
    const fif::FifPicture enlarged
        = atlasbuild::pictures::Resample({ p.width, p.height, false, p.rgb }, w, h);
    return { p.name, enlarged.width, enlarged.height, enlarged.rgb };
}

bool WritePng(const std::string& path, const Picture& p)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(p.width);
    image.height = static_cast<png_uint_32>(p.height);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, p.rgb.data(), 0, nullptr) != 0;
}

std::vector<Picture> LoadMasters()
{
    const std::filesystem::path earth = std::filesystem::path(ATLAS_SOURCE_DIR)
        / "build/sources/deb/marble-qt-data/usr/share/marble/data/maps/earth";
    struct Cut {
        const char* file;
        const char* name;
        int x, y;
    };
    const Cut cuts[] = { { "bluemarble/bluemarble.jpg", "bluemarble-europe-africa", 1200, 150 },
        { "bluemarble/bluemarble.jpg", "bluemarble-americas", 200, 200 },
        { "schagen1689/schagen1689.jpg", "schagen1689-map", 700, 250 },
        { "citylights/citylights.jpg", "citylights-asia", 1200, 200 } };
    std::vector<Picture> masters;
    for (const Cut& c : cuts) {
        const Picture whole = LoadJpegFile(earth / c.file);
        // The first cut, for example, needs a source of at least 2600 x 1038.
        if (whole.width < c.x + 1400 || whole.height < c.y + 888)
            continue;
        Picture p = Crop(whole, c.x, c.y, 1400, 888);
        // Two cuts come from the same file and would otherwise share its name, and with it the PNG
        // files the quality program writes.
        p.name = c.name;
        masters.push_back(std::move(p));
    }
    return masters;
}

} // namespace fifbench
