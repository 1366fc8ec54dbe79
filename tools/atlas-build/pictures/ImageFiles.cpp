/*
 * Converts between picture files and FifPicture, whose rows run from the top with red, green and
 * blue bytes and no padding. LoadPicture chooses a decoder by the leading bytes of the file, and
 * every decoder fills that same layout. JpegWithin joins the JPEG encoder and decoder to find what
 * quality a byte budget allows. Readers report failure by returning false, the JPEG functions by
 * an empty result.
 */
#include "pictures/ImageFiles.h"

#include "palette/BmpFile.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <png.h>

namespace atlasbuild::pictures {

namespace {

// The library's own structure must stay the first member: libjpeg keeps a pointer to it, and
// OnJpegError converts that pointer back to the whole JpegError.
struct JpegError {
    jpeg_error_mgr pub;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// An error_exit handler must not return, and the library's default one ends the process. This one
// keeps the message and jumps back to the setjmp of the function that was decoding or encoding.
void OnJpegError(j_common_ptr c)
{
    auto* e = reinterpret_cast<JpegError*>(c->err);
    (*c->err->format_message)(c, e->message);
    longjmp(e->jump, 1);
}

bool DecodeJpeg(const std::vector<uint8_t>& bytes, fif::FifPicture& p, std::string& error)
{
    jpeg_decompress_struct info {};
    JpegError e {};
    info.err = jpeg_std_error(&e.pub);
    e.pub.error_exit = OnJpegError;
    // Has to be set before the first library call that can fail. When a jump arrives, the branch
    // releases the decoder and reports the stored message; info starts zeroed, so destroying it
    // works even if its creation failed.
    if (setjmp(e.jump)) {
        jpeg_destroy_decompress(&info);
        error = std::string("JPEG: ") + e.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), bytes.size());
    jpeg_read_header(&info, TRUE);
    // Reading the header chooses a default output colour space, so this must come after it and
    // before decompression starts. A greyscale file then also yields three bytes a pixel.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // The output size is fixed by starting the decompression, so the buffer is sized only now.
    p.width = static_cast<int>(info.output_width);
    p.height = static_cast<int>(info.output_height);
    p.rgb.resize(static_cast<size_t>(p.width) * p.height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = p.rgb.data() + static_cast<size_t>(info.output_scanline) * p.width * 3;
        // Reading a line advances output_scanline, which both moves the row pointer and ends the
        // loop.
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool DecodePng(const std::vector<uint8_t>& bytes, fif::FifPicture& p, std::string& error)
{
    // In libpng's simplified interface the version is set before the first call, and that call
    // fills in the width and height. The format has to be chosen before PNG_IMAGE_SIZE, which
    // depends on it. No release call is needed, as the library frees its state on failure and
    // after the final read.
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("PNG: ") + image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    p.rgb.resize(PNG_IMAGE_SIZE(image));
    // Transparent parts come out on white, as the pictures are shown on a white page.
    png_color white { 255, 255, 255 };
    if (!png_image_finish_read(&image, &white, p.rgb.data(), 0, nullptr)) {
        error = std::string("PNG: ") + image.message;
        return false;
    }
    return true;
}

// The lowest byte comes first: 36 00 00 00 in hexadecimal gives 54. The top byte is widened before
// its shift, since 0x80 or more shifted by 24 would not fit a signed int.
uint32_t Le32(const uint8_t* b)
{
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

// Uncompressed 24-bit BMP (8-bit ones go through the palette library's reader).
bool DecodeBmp24(const std::vector<uint8_t>& bytes, fif::FifPicture& p)
{
    // 54 bytes cover the file header of 14 and the information header of 40, so all the fixed
    // positions read below exist.
    if (bytes.size() < 54)
        return false;
    const uint32_t offset = Le32(&bytes[10]);
    const int32_t w = static_cast<int32_t>(Le32(&bytes[18]));
    const int32_t h = static_cast<int32_t>(Le32(&bytes[22]));
    const int bits = bytes[28] | (bytes[29] << 8);
    const uint32_t compression = Le32(&bytes[30]);
    // A negative height is accepted and means that the rows are stored from the top. Anything
    // refused here or below leaves p untouched, which lets DecodeBmp try the other reader.
    if (bits != 24 || compression != 0 || w <= 0 || h == 0 || w > 16384 || std::abs(h) > 16384)
        return false;
    // Stored rows are padded to a multiple of four bytes: for a width of 5, 15 + 3 = 18 is rounded
    // down to 16.
    const size_t rowBytes = (static_cast<size_t>(w) * 3 + 3) & ~size_t { 3 };
    const size_t rows = static_cast<size_t>(std::abs(h));
    // The offset is tested first so that the subtraction after it cannot wrap below zero.
    if (offset > bytes.size() || rowBytes * rows > bytes.size() - offset)
        return false;
    p.width = w;
    p.height = static_cast<int>(rows);
    p.rgb.resize(static_cast<size_t>(w) * rows * 3);
    for (size_t y = 0; y < rows; ++y) {
        // With a positive height and 3 rows, output row 0 is read from stored row 2; with a
        // negative height the rows are taken in order.
        const uint8_t* in = &bytes[offset + (h > 0 ? rows - 1 - y : y) * rowBytes];
        uint8_t* out = &p.rgb[y * static_cast<size_t>(w) * 3];
        for (int x = 0; x < w; ++x) {
            out[3 * x] = in[3 * x + 2];
            out[3 * x + 1] = in[3 * x + 1];
            out[3 * x + 2] = in[3 * x];
        }
    }
    return true;
}

bool DecodeBmp(const std::vector<uint8_t>& bytes, fif::FifPicture& p, std::string& error)
{
    if (DecodeBmp24(bytes, p))
        return true;
    palette::IndexedImage image;
    palette::ColourTable colours;
    if (!palette::DecodeBmp(bytes, image, &colours)) {
        error = "BMP: neither an uncompressed 24-bit nor an 8-bit picture";
        return false;
    }
    p.width = image.width;
    p.height = image.height;
    // Each one-byte index becomes three colour bytes, looked up in the table that was read from
    // the same file.
    p.rgb.resize(image.pixels.size() * 3);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const palette::Rgb c = colours[image.pixels[i]];
        p.rgb[3 * i] = c.r;
        p.rgb[3 * i + 1] = c.g;
        p.rgb[3 * i + 2] = c.b;
    }
    return true;
}

// Writes the lowest byte first, as Le32 reads it; the vector must already reach at least four
// bytes past the position.
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        out[at + k] = static_cast<uint8_t>(v >> (8 * k));
}

} // namespace

std::vector<uint8_t> EncodeJpeg(const fif::FifPicture& p, int quality, bool optimiseCoding)
{
    jpeg_compress_struct info {};
    JpegError e {};
    info.err = jpeg_std_error(&e.pub);
    e.pub.error_exit = OnJpegError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(e.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    // The library allocates and enlarges this buffer itself, but the caller has to free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(p.width);
    info.image_height = static_cast<JDIMENSION>(p.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // TRUE limits the quantisation values to the range a baseline file can hold, which matters at
    // low qualities.
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = optimiseCoding ? TRUE : FALSE;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(p.rgb.data())
            + static_cast<size_t>(info.next_scanline) * p.width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Finishing writes the last data and settles the final buffer and size, so the copy is made
    // only afterwards.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// A binary search over the quality, taking the file size to grow with it: 50 is tried first, then
// 75 if that fitted or 25 if not, so at most seven encodings are made. An encoding that fails is
// treated as too large, and the best one so far is kept while higher qualities are tried.
fif::FifPicture JpegWithin(const fif::FifPicture& p, size_t bytes)
{
    std::vector<uint8_t> best;
    for (int lo = 1, hi = 100; lo <= hi;) {
        const int q = (lo + hi) / 2;
        std::vector<uint8_t> j = EncodeJpeg(p, q);
        if (!j.empty() && j.size() <= bytes) {
            best = std::move(j);
            lo = q + 1;
        } else {
            hi = q - 1;
        }
    }
    fif::FifPicture out;
    std::string error;
    if (best.empty() || !DecodeJpeg(best, out, error))
        return {};
    return out;
}

bool LoadPicture(const std::filesystem::path& path, fif::FifPicture& picture, std::string& error)
{
    std::vector<uint8_t> bytes;
    // The minimum of four bytes makes the signature tests below read only existing bytes.
    if (!palette::ReadWholeFile(path, bytes) || bytes.size() < 4) {
        error = "cannot read " + path.string();
        return false;
    }
    // Clears what the caller's picture held before, so no earlier size or grey flag survives into
    // the new one.
    picture = {};
    if (bytes[0] == 0xFF && bytes[1] == 0xD8)
        return DecodeJpeg(bytes, picture, error);
    if (bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G')
        return DecodePng(bytes, picture, error);
    if (bytes[0] == 'B' && bytes[1] == 'M')
        return DecodeBmp(bytes, picture, error);
    error = path.string() + " is not a JPEG, PNG or BMP picture";
    return false;
}

std::vector<uint8_t> EncodeBmp24(const fif::FifPicture& p)
{
    const size_t rowBytes = (static_cast<size_t>(p.width) * 3 + 3) & ~size_t { 3 };
    const size_t image = rowBytes * p.height;
    // The zero fill supplies every header field that is not set below, among them the compression
    // at 30, which DecodeBmp24 expects to be 0. A 5x2 picture has rows of 16 bytes, so the file
    // takes 54 + 32 = 86 bytes.
    std::vector<uint8_t> out(54 + image, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<uint32_t>(out.size()));
    Put32(out, 10, 54);
    Put32(out, 14, 40);
    Put32(out, 18, static_cast<uint32_t>(p.width));
    Put32(out, 22, static_cast<uint32_t>(p.height));
    out[26] = 1;
    out[28] = 24;
    Put32(out, 34, static_cast<uint32_t>(image));
    for (int y = 0; y < p.height; ++y) {
        // Rows are stored from the bottom up, so the top row of the picture goes last.
        uint8_t* row = &out[54 + static_cast<size_t>(p.height - 1 - y) * rowBytes];
        const uint8_t* in = &p.rgb[static_cast<size_t>(y) * p.width * 3];
        for (int x = 0; x < p.width; ++x) {
            row[3 * x] = in[3 * x + 2];
            row[3 * x + 1] = in[3 * x + 1];
            row[3 * x + 2] = in[3 * x];
        }
    }
    return out;
}

fif::FifPicture Resample(const fif::FifPicture& p, int width, int height)
{
    fif::FifPicture out { width, height, p.grey,
        std::vector<uint8_t>(static_cast<size_t>(width) * height * 3) };
    // Reducing by more than two averages first, so the samples do not alias.
    if (p.width >= 2 * width && p.height >= 2 * height) {
        // Halving repeats through the recursion until one side is less than twice its target: from
        // 1000 to 100 both ways it passes 500, 250 and 125 and then interpolates. An odd side is
        // rounded down, so 2 * x + 1 stays inside: a width of 5 gives 2 and reads columns 0 to 3.
        // Adding 2 before dividing by 4 rounds the average to the nearest value.
        fif::FifPicture half { p.width / 2, p.height / 2, p.grey, {} };
        half.rgb.resize(static_cast<size_t>(half.width) * half.height * 3);
        for (int y = 0; y < half.height; ++y)
            for (int x = 0; x < half.width; ++x)
                for (int k = 0; k < 3; ++k) {
                    auto at = [&](int xx, int yy) {
                        return p.rgb[(static_cast<size_t>(yy) * p.width + xx) * 3 + k];
                    };
                    half.rgb[(static_cast<size_t>(y) * half.width + x) * 3 + k]
                        = static_cast<uint8_t>(
                            (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1)
                                + at(2 * x + 1, 2 * y + 1) + 2)
                            / 4);
                }
        return Resample(half, width, height);
    }
    for (int y = 0; y < height; ++y) {
        // Pixel centres are matched, not corners: enlarging 4 rows to 8, row 1 samples at 1.5 * 4
        // / 8 - 0.5 = 0.25. Row 0 would sample at -0.25, which the clamp moves to the edge.
        const double fy = std::clamp((y + 0.5) * p.height / height - 0.5, 0.0, p.height - 1.0);
        const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, p.height - 1);
        for (int x = 0; x < width; ++x) {
            const double fx = std::clamp((x + 0.5) * p.width / width - 0.5, 0.0, p.width - 1.0);
            const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, p.width - 1);
            for (int k = 0; k < 3; ++k) {
                auto at = [&](int xx, int yy) {
                    return p.rgb[(static_cast<size_t>(yy) * p.width + xx) * 3 + k];
                };
                // Blends along the two source rows first and then between them; the result stays
                // between the four samples, so it fits a byte.
                const double top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * (fx - x0);
                const double bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * (fx - x0);
                out.rgb[(static_cast<size_t>(y) * width + x) * 3 + k]
                    = static_cast<uint8_t>(std::lround(top + (bottom - top) * (fy - y0)));
            }
        }
    }
    return out;
}

} // namespace atlasbuild::pictures
