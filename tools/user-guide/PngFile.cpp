/*
 * Converts 32-bit pixels to RGB rows and has libpng compress them. WritePng checks the arguments
 * and owns the open file, while Encode owns the libpng structures and frees them on each way out.
 * The target is replaced only after encoding and flushing succeed, so a failed run leaves an
 * earlier picture in place.
 */
#include "PngFile.h"

#include <cstdio>
#include <memory>
#include <png.h>
#include <system_error>
#include <vector>

namespace guideshots {

namespace {

struct CFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool Encode(std::FILE* out, const uint32_t* pixels, int width, int height, int stride)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Constructed before setjmp, so a jump back skips no destructor and the early return still
    // frees it.
    std::vector<png_byte> row(size_t(width) * 3);
    // libpng reports a failure by jumping back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const uint32_t* line = pixels + size_t(y) * size_t(stride);
        for (int x = 0; x < width; ++x) {
            // The bytes are stored red, green, blue whatever the machine's byte order: 0x00336699
            // becomes 33 66 99.
            row[size_t(x) * 3] = png_byte(line[x] >> 16);
            row[size_t(x) * 3 + 1] = png_byte(line[x] >> 8);
            row[size_t(x) * 3 + 2] = png_byte(line[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WritePng(
    const std::filesystem::path& file, const uint32_t* pixels, int width, int height, int stride)
{
    if (!pixels || width <= 0 || height <= 0 || stride < width)
        return false;
    const std::filesystem::path temporary = file.string() + ".new";
    bool written = false;
    {
        // The inner block closes the file before it is renamed or removed.
        std::unique_ptr<std::FILE, CFileCloser> out(std::fopen(temporary.c_str(), "wb"));
        written = out && Encode(out.get(), pixels, width, height, stride)
            && std::fflush(out.get()) == 0;
    }
    std::error_code error;
    if (written)
        std::filesystem::rename(temporary, file, error);
    if (!written || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace guideshots
