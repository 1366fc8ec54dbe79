#include "BenchPictures.h"

#include "pictures/ImageFiles.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <jpeglib.h>
#include <png.h>

namespace fifbench {

namespace {

struct JpegError {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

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

bool DecodeJpeg(
    const std::vector<uint8_t>& jpeg, int denominator, std::vector<uint8_t>& rgb, int& w, int& h)
{
    jpeg_decompress_struct info {};
    JpegError error {};
    info.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = OnJpegError;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg.data(), jpeg.size());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(denominator);
    jpeg_start_decompress(&info);
    w = static_cast<int>(info.output_width);
    h = static_cast<int>(info.output_height);
    rgb.resize(static_cast<size_t>(w) * h * 3);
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
    jpeg_compress_struct info {};
    jpeg_error_mgr error {};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(p.width);
    info.image_height = static_cast<JDIMENSION>(p.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(p.rgb.data())
            + static_cast<size_t>(info.next_scanline) * p.width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    free(buffer);
    return out;
}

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
    Picture out { p.name, w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3) };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int x0 = x * p.width / w, x1 = std::max(x0 + 1, (x + 1) * p.width / w);
            const int y0 = y * p.height / h, y1 = std::max(y0 + 1, (y + 1) * p.height / h);
            for (int k = 0; k < 3; ++k) {
                double sum = 0;
                for (int sy = y0; sy < y1; ++sy)
                    for (int sx = x0; sx < x1; ++sx)
                        sum += p.rgb[(static_cast<size_t>(sy) * p.width + sx) * 3 + k];
                out.rgb[(static_cast<size_t>(y) * w + x) * 3 + k]
                    = static_cast<uint8_t>(std::lround(sum / ((x1 - x0) * (y1 - y0))));
            }
        }
    return out;
}

Picture BilinearResize(const Picture& p, int w, int h)
{
    // The picture stage's resampler, which enlarges bilinearly.
    const fif::FifPicture enlarged
        = atlasbuild::pictures::Resample({ p.width, p.height, false, p.rgb }, w, h);
    return { p.name, enlarged.width, enlarged.height, enlarged.rgb };
}

double Psnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    double se = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const double d = static_cast<double>(a[i]) - b[i];
        se += d * d;
    }
    return se == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / (se / static_cast<double>(a.size())));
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
        if (whole.width < c.x + 1400 || whole.height < c.y + 888)
            continue;
        Picture p = Crop(whole, c.x, c.y, 1400, 888);
        p.name = c.name;
        masters.push_back(std::move(p));
    }
    return masters;
}

} // namespace fifbench
