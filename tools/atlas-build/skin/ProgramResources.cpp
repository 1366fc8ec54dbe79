/*
 * Turns the list in resources.txt into cursor and icon files, plus the palette bitmap.
 * ParseResourceList reads the entries, DrawEntry renders each drawing with cairo and reduces it to
 * the program palette, and WriteProgramResources encodes and writes the results. Entries and
 * images are parallel vectors: image i belongs to entry i.
 */
#include "skin/ProgramResources.h"

#include "palette/BmpFile.h"
#include "palette/CPaletteReducer.h"
#include "palette/ProgramPalette.h"
#include "skin/CIconLibrary.h"
#include "skin/CursorFile.h"

#include <algorithm>
#include <cairo.h>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace atlasbuild::skin {

namespace {

bool DrawEntry(
    CIconLibrary& icons, const ResourceEntry& e, palette::IndexedImage& out, std::string& error)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
    cairo_t* cr = cairo_create(s);
    const bool ok = icons.DrawColoured(cr, e.drawing, SkinRect { 0, 0, 32, 32 });
    cairo_destroy(cr);
    // Pending drawing must reach the pixel memory before it is read directly below.
    cairo_surface_flush(s);
    if (!ok) {
        error = icons.LastError();
        cairo_surface_destroy(s);
        return false;
    }
    std::vector<uint8_t> rgba(32 * 32 * 4);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint32_t p;
            std::memcpy(&p, data + y * stride + x * 4, 4);
            const uint32_t a = p >> 24;
            uint8_t* o = &rgba[(y * 32 + x) * 4];
            // Cairo stores colour multiplied by alpha, so it is divided out again with rounding: a
            // channel of 64 at alpha 128 becomes (64 * 255 + 64) / 128 = 128. Alpha 0 would divide
            // by zero and gives black instead.
            for (int c = 0; c < 3; ++c)
                o[c] = static_cast<uint8_t>(
                    a ? std::min(255u, (((p >> (16 - 8 * c)) & 0xFF) * 255 + a / 2) / a) : 0);
            o[3] = static_cast<uint8_t>(a);
        }
    cairo_surface_destroy(s);
    palette::CPaletteReducer reducer(0);
    // Clear pixels have to come back as index 0, since EncodeIconFile makes exactly that index
    // transparent in the mask.
    out = reducer.Reduce(rgba, 32, 32);
    return true;
}

} // namespace

std::string ResourceEntry::FileName() const
{
    return (cursor ? "cursor" : "icon") + std::to_string(id) + (cursor ? ".cur" : ".ico");
}

// On failure out still holds the entries read before the bad line, so use it only when the result
// is true.
bool ParseResourceList(const std::string& text, std::vector<ResourceEntry>& out, std::string& error)
{
    out.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in a message matches the file.
        ++number;
        std::istringstream words(line);
        std::string kind, rest;
        ResourceEntry e;
        if (!(words >> kind) || kind[0] == '#')
            continue;
        e.cursor = kind == "cursor";
        bool ok = (e.cursor || kind == "icon") && (words >> e.id >> e.drawing) && e.id > 0
            && e.id < 65536;
        // The hot spot must lie inside the 32 x 32 image, so 0 to 31; an icon keeps the default 0,
        // 0.
        if (ok && e.cursor)
            ok = (words >> e.hotX >> e.hotY) && e.hotX >= 0 && e.hotX < 32 && e.hotY >= 0
                && e.hotY < 32;
        // A further word is an error, so a # comment must have its own line: "icon 136 ico-tick #
        // note" is refused.
        if (!ok || (words >> rest)) {
            error = "line " + std::to_string(number)
                + ": expected 'cursor ID DRAWING X Y' or 'icon ID DRAWING'";
            return false;
        }
        out.push_back(e);
    }
    return true;
}

// If a drawing fails, entries is complete but images holds only those drawn before it, so the two
// match only on success.
bool DrawProgramResources(const std::filesystem::path& resources,
    std::vector<ResourceEntry>& entries, std::vector<palette::IndexedImage>& images,
    std::string& error)
{
    std::vector<uint8_t> bytes;
    images.clear();
    if (!palette::ReadWholeFile(resources / "resources.txt", bytes)) {
        error = "cannot read " + (resources / "resources.txt").string();
        return false;
    }
    if (!ParseResourceList(std::string(bytes.begin(), bytes.end()), entries, error)) {
        error = "resources.txt: " + error;
        return false;
    }
    CIconLibrary icons(resources / "icons");
    for (const ResourceEntry& e : entries) {
        palette::IndexedImage image;
        if (!DrawEntry(icons, e, image, error)) {
            error = e.FileName() + ": " + error;
            return false;
        }
        images.push_back(std::move(image));
    }
    return true;
}

bool WriteProgramResources(
    const std::filesystem::path& resources, const std::filesystem::path& folder)
{
    if (!palette::WritePaletteBitmap(folder / "palette.bmp")) {
        std::fprintf(stderr, "skin: cannot write %s\n", (folder / "palette.bmp").c_str());
        return false;
    }
    std::vector<ResourceEntry> entries;
    std::vector<palette::IndexedImage> images;
    std::string error;
    // Everything is drawn before the first cursor or icon is written, so a bad list or drawing
    // leaves those files untouched; a failed write leaves the earlier ones in place.
    if (!DrawProgramResources(resources, entries, images, error)) {
        std::fprintf(stderr, "skin: %s\n", error.c_str());
        return false;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const ResourceEntry& e = entries[i];
        const auto file = EncodeIconFile(
            images[i], e.cursor ? IconKind::Cursor : IconKind::Icon, e.hotX, e.hotY);
        if (!palette::WriteFileAtomically(folder / e.FileName(), file)) {
            std::fprintf(stderr, "skin: cannot write %s\n", (folder / e.FileName()).c_str());
            return false;
        }
    }
    return true;
}

} // namespace atlasbuild::skin
