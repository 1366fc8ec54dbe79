// The "fif" subcommand: encodes a PNG, BMP or JPEG picture to FIF and decodes a FIF picture at
// any size to BMP, through the same decoder operations the program calls.
//
//   atlas-build fif encode IN OUT.fif [--quality Q] [--max-bytes N]
//   atlas-build fif decode IN.fif [--size WxH] --out OUT.bmp [--palette] [--table FILE.FTT]

#include "Arguments.h"
#include "CRegistry.h"
#include "fif/CFifEncoder.h"
#include "fif/FifApi.h"
#include "fif/FifFormat.h"
#include "palette/BmpFile.h"
#include "palette/ProgramPalette.h"
#include "pictures/ImageFiles.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace atlasbuild::pictures {

namespace {

// Options come in key and value pairs after the two file names, so a valid list has an even length
// of at least two: IN OUT --quality 80 is four arguments. An odd count means a value is missing,
// and refusing it here keeps args[i + 1] in range in the loop.
bool ParseEncode(const std::vector<std::string>& args, fif::FifEncodeOptions& options)
{
    if (args.size() < 2 || args.size() % 2 != 0)
        return false;
    for (size_t i = 2; i < args.size(); i += 2) {
        const std::string &key = args[i], &value = args[i + 1];
        if (key == "--quality") {
            if (!ParseInteger(value, 0, 100, options.quality))
                return RefuseValue("fif encode", key, value, "a whole number from 0 to 100");
        } else if (key == "--max-bytes") {
            if (!ParseInteger<size_t>(value, 0, SIZE_MAX, options.maxBytes))
                return RefuseValue(
                    "fif encode", key, value, "a whole number of bytes (0: no limit)");
        } else {
            return false;
        }
    }
    return true;
}

// Returns 2 for a command line that cannot be used, which makes Run print the usage text, and 1
// when reading, encoding or writing fails.
int Encode(const std::vector<std::string>& args)
{
    fif::FifEncodeOptions options;
    if (!ParseEncode(args, options))
        return 2;
    fif::FifPicture picture;
    std::string error;
    if (!LoadPicture(args[0], picture, error)) {
        std::fprintf(stderr, "fif encode: %s\n", error.c_str());
        return 1;
    }
    const std::vector<uint8_t> file = fif::CFifEncoder::Encode(picture, options);
    // An empty result counts as a failed encoding, which also keeps the ratio printed below from
    // dividing by zero.
    if (file.empty() || !palette::WriteFileAtomically(args[1], file)) {
        std::fprintf(
            stderr, "fif encode: cannot encode %s to %s\n", args[0].c_str(), args[1].c_str());
        return 1;
    }
    // The ratio compares the file with three bytes a pixel: a 100x100 picture is 30000 bytes, so a
    // file of 1500 bytes prints 1/20.0.
    std::printf("%s: %dx%d, %zu bytes (1/%.1f of 24-bit)\n", args[1].c_str(), picture.width,
        picture.height, file.size(), picture.rgb.size() / static_cast<double>(file.size()));
    return 0;
}

// A width of 0 means that no --size was given and the picture keeps its own size; an empty table
// name means the table is looked for beside the picture.
struct DecodeArgs {
    std::string in, out, table;
    int width = 0, height = 0;
    bool palette = false;
};

// An option that takes a value matches only when another argument follows it, so a trailing
// "--out" falls through to the refusal at the end of the chain. The order of the options is free,
// but IN must come first and --out must be present.
bool ParseDecode(const std::vector<std::string>& args, DecodeArgs& d)
{
    if (args.empty())
        return false;
    d.in = args[0];
    for (size_t i = 1; i < args.size(); ++i) {
        const bool more = i + 1 < args.size();
        if (args[i] == "--palette")
            d.palette = true;
        else if (args[i] == "--out" && more)
            d.out = args[++i];
        else if (args[i] == "--table" && more)
            d.table = args[++i];
        else if (args[i] == "--size" && more) {
            // Stepping to the value first leaves the option's own name at i - 1 for the message.
            ++i;
            if (!ParseSize(args[i], fif::kMaxOutputSide, d.width, d.height))
                return RefuseValue("fif decode", args[i - 1], args[i],
                    "WIDTHxHEIGHT, each a whole number from 1 to "
                        + std::to_string(fif::kMaxOutputSide));
        } else
            return false;
    }
    return !d.out.empty();
}

// The table a picture names is looked for beside it, as the program does.
int LoadTable(HFIFDECODER decoder, const DecodeArgs& d)
{
    char name[256];
    // A picture that names no table needs none, so a --table given for it is ignored.
    if (FifGetTransformTableName(decoder, name, sizeof name) != FIF_OK || name[0] == 0)
        return FIF_OK;
    const std::filesystem::path path = d.table.empty()
        ? std::filesystem::path(d.in).parent_path() / name
        : std::filesystem::path(d.table);
    std::vector<uint8_t> bytes;
    if (!palette::ReadWholeFile(path, bytes) || bytes.empty()) {
        std::fprintf(stderr, "fif decode: the picture needs %s\n", path.string().c_str());
        return FIF_ERR_NEED_TABLE;
    }
    FifResetTransformTable(decoder);
    return FifLoadTransformTable(decoder, bytes.data(), static_cast<long>(bytes.size()));
}

// Each set-up step runs only while rc is still FIF_OK, so the first error code is the one
// returned. The image is opened first, since its size and table name are asked of the decoder
// afterwards.
int DecodeWith(HFIFDECODER decoder, const DecodeArgs& d, const std::vector<uint8_t>& file)
{
    int rc = FifOpenImage(decoder, file.data(), static_cast<long>(file.size()));
    int w = 0, h = 0, bits = 0;
    if (rc == FIF_OK)
        rc = FifGetImageInfo(decoder, &w, &h, &bits);
    if (rc == FIF_OK)
        rc = LoadTable(decoder, d);
    // The call also assigns the requested size to w and h, so the row buffer and the written
    // picture below follow the output size instead of the picture's own.
    if (rc == FIF_OK && d.width > 0)
        rc = FifSetOutputSize(decoder, w = d.width, h = d.height);
    if (rc != FIF_OK)
        return rc;
    // Rows are padded to whole groups of four bytes. A width of 5 at 24 bits is 120 bits, and (120
    // + 31) / 32 * 4 gives 16 bytes for 15 in use; with the palette it is 40 bits and 8 bytes.
    const int rowBytes = (w * (d.palette ? 8 : 24) + 31) / 32 * 4;
    std::vector<uint8_t> rows(static_cast<size_t>(rowBytes) * h);
    if (d.palette) {
        // An entry takes four bytes, of which the fourth stays 0, and every entry is flagged as
        // fixed.
        std::vector<uint8_t> entries(256 * 4), flags(256, FIF_ENTRY_FIXED);
        const auto& colours = palette::ProgramPalette();
        for (int i = 0; i < 256; ++i) {
            entries[4 * i] = colours[i].r;
            entries[4 * i + 1] = colours[i].g;
            entries[4 * i + 2] = colours[i].b;
        }
        FifSetOutputFormat(decoder, 10, 4, 4, 4, 1);
        FifSetPalette(decoder, entries.data(), flags.data(), 256);
    } else {
        FifSetOutputFormat(decoder, 3, 2, 1, 4, 1);
    }
    if ((rc = FifDecompress(decoder, rows.data(), 0, 0, 0, 0, rowBytes)) != FIF_OK)
        return rc;
    std::vector<uint8_t> bmp;
    if (d.palette) {
        // The decoded rows run from the bottom up while IndexedImage is filled from the top: with
        // h = 3, row 0 is copied from decoded row 2. Copying only w bytes drops the padding.
        palette::IndexedImage image(w, h);
        for (int y = 0; y < h; ++y)
            std::copy_n(&rows[static_cast<size_t>(h - 1 - y) * rowBytes], w,
                &image.pixels[static_cast<size_t>(y) * w]);
        bmp = palette::EncodeBmp(image);
    } else {
        // The same turning over of rows as for the palette, and 2 - k also reverses the bytes of a
        // pixel: the decoded rows hold blue first, the picture wants red first.
        fif::FifPicture p { w, h, false, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3) };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int k = 0; k < 3; ++k)
                    p.rgb[(static_cast<size_t>(y) * w + x) * 3 + k]
                        = rows[static_cast<size_t>(h - 1 - y) * rowBytes + 3 * x + 2 - k];
        bmp = EncodeBmp24(p);
    }
    // A failed write is also expressed as a decoder error code, so Decode has one result to test.
    return palette::WriteFileAtomically(d.out, bmp) ? FIF_OK : FIF_ERR_ARGUMENT;
}

int Decode(const std::vector<std::string>& args)
{
    DecodeArgs d;
    if (!ParseDecode(args, d))
        return 2;
    std::vector<uint8_t> file;
    if (!palette::ReadWholeFile(d.in, file) || file.empty()) {
        std::fprintf(stderr, "fif decode: cannot read %s\n", d.in.c_str());
        return 1;
    }
    HFIFDECODER decoder = nullptr;
    if (FifOpenDecoder(&decoder) != FIF_OK)
        return 1;
    // DecodeWith can return at several points, so the image and the decoder are closed here, after
    // it, whatever the result.
    const int rc = DecodeWith(decoder, d, file);
    FifCloseImage(decoder);
    FifCloseDecoder(decoder);
    if (rc != FIF_OK)
        std::fprintf(stderr, "fif decode: %s failed (error %d)\n", d.in.c_str(), rc);
    return rc == FIF_OK ? 0 : 1;
}

// Starts at 2, the result for a missing or unknown verb, so these share the usage text with the
// lines that Encode and Decode refuse. The verb itself is cut off before the rest is passed on.
int Run(const std::vector<std::string>& args)
{
    int rc = 2;
    if (!args.empty() && args[0] == "encode")
        rc = Encode({ args.begin() + 1, args.end() });
    else if (!args.empty() && args[0] == "decode")
        rc = Decode({ args.begin() + 1, args.end() });
    if (rc == 2)
        std::fprintf(stderr,
            "usage: atlas-build fif encode IN OUT.fif [--quality Q] [--max-bytes N]\n"
            "       atlas-build fif decode IN.fif [--size WxH] --out OUT.bmp [--palette] [--table "
            "FILE.FTT]\n");
    return rc;
}

// The initialiser matters for its side effect: it adds the command to the registry during static
// initialisation, so nothing has to call into this code by name.
const bool kRegistered = CRegistry::Instance().AddCommand({ "fif",
    "encode IN OUT.fif [--quality Q] | decode IN.fif [--size WxH] --out OUT.bmp [--palette]",
    Run });

} // namespace

} // namespace atlasbuild::pictures
