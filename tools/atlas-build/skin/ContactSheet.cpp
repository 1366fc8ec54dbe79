/*
 * Lays out the built pictures and the program's cursors and icons as labelled tiles on one wide
 * sheet, with a composed preview of the main window above them, and saves it as a PNG. MakeTile
 * measures a picture and cuts it into state cells, then WriteContactSheet packs the tiles into
 * rows to learn the sheet's height. Only then is the surface created and DrawTile run at the
 * stored positions. ToSurface turns palette indices into cairo pixels for both tiles and preview.
 * Tiles point into the caller's images, so these must stay in place until drawing ends.
 */
#include "skin/ContactSheet.h"

#include "palette/ProgramPalette.h"
#include "skin/CSkinPainter.h"
#include "skin/SkinStyle.h"

#include <algorithm>
#include <cairo.h>
#include <cstring>

namespace atlasbuild::skin {

namespace {

constexpr int kSheetWidth = 1500;
constexpr int kGap = 14;
// Height kept above the cells for a tile's name; MakeTile adds it to the height and DrawTile
// starts the cells below it, so both must use the same value.
constexpr int kLabel = 16;
constexpr int kStateLabel = 48; // room for a state's name under narrow cells

// Transparent pixels show as a checker board so holes are easy to see.
cairo_surface_t* ToSurface(
    const palette::IndexedImage& image, int transparent, int x0, int y0, int w, int h)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const auto& pal = palette::ProgramPalette();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The 8-bit index is compared with an int, so a transparent value of -2 matches no
            // pixel and the whole image is drawn opaque, as the preview wants.
            const uint8_t i = image.At(x0 + x, y0 + y);
            uint32_t p;
            if (i == transparent)
                p = ((x / 4 + y / 4) % 2) ? 0xFF9A9A9A : 0xFFD0D0D0;
            else
                p = 0xFF000000u | (pal[i].r << 16) | (pal[i].g << 8) | pal[i].b;
            // CAIRO_FORMAT_RGB24 holds a pixel as one native-endian 32-bit word, so p is copied
            // whole rather than byte by byte.
            std::memcpy(data + y * stride + x * 4, &p, 4);
        }
    // Cairo has to be told that its pixels were written directly before the surface serves as a
    // source.
    cairo_surface_mark_dirty(s);
    return s;
}

const char* StateName(ButtonState s)
{
    switch (s) {
    case ButtonState::Pressed:
        return "pressed";
    case ButtonState::Checked:
        return "checked";
    case ButtonState::Disabled:
        return "disabled";
    default:
        return "normal";
    }
}

struct Tile {
    std::string name;
    const palette::IndexedImage* image;
    int transparent;
    // State name and source rectangle in image pixels; the name is empty when the picture has a
    // single state.
    std::vector<std::pair<std::string, SkinRect>> cells;
    int width = 0, height = 0; // laid out size, labels included
};

Tile MakeTile(const BuiltPicture& p)
{
    Tile t { p.desc.file, &p.image, p.desc.transparent, {}, 0, 0 };
    const auto states = CSkinPainter::CellStates(p.desc);
    int x = 0, y = 0;
    for (size_t i = 0; i < states.size(); ++i) {
        const int k = static_cast<int>(i);
        // Stacking only decides where a state lies in the image; on the sheet the cells stand side
        // by side either way.
        const SkinRect src { p.desc.stacked ? 0 : k * p.desc.cellWidth,
            p.desc.stacked ? k * p.desc.cellHeight : 0, 0, 0 };
        t.cells.push_back({ states.size() > 1 ? StateName(states[i]) : "",
            SkinRect {
                src.left, src.top, src.left + p.desc.cellWidth, src.top + p.desc.cellHeight } });
        // This step must match the one in DrawTile. Three states of 20 pixels take max(20, 48) + 8
        // = 56 each, so x ends at 168, just over the minimum width of 160.
        x += (states.size() > 1 ? std::max(p.desc.cellWidth, kStateLabel) + 8 : p.desc.cellWidth);
        y = std::max(y, p.desc.cellHeight);
    }
    t.width = std::max(x, 160);
    t.height = y + kLabel + (states.size() > 1 ? 12 : 0);
    return t;
}

void DrawTile(cairo_t* cr, const Tile& t, int x, int y)
{
    DrawText(cr, SkinRect { x, y, x + t.width + 200, y + kLabel - 2 }, t.name, 11, true,
        Align::Left, 255);
    int cx = x;
    for (const auto& [state, r] : t.cells) {
        cairo_surface_t* s
            = ToSurface(*t.image, t.transparent, r.left, r.top, r.Width(), r.Height());
        // The pattern holds its own reference to the surface, so s can be destroyed right after
        // painting.
        cairo_set_source_surface(cr, s, cx, y + kLabel);
        cairo_paint(cr);
        cairo_surface_destroy(s);
        if (!state.empty())
            DrawText(cr,
                SkinRect { cx, y + kLabel + r.Height() + 1, cx + r.Width() + 40,
                    y + kLabel + r.Height() + 12 },
                state, 10, false, Align::Left, palette::kUiLavenderPale);
        cx += (t.cells.size() > 1 ? std::max(r.Width(), kStateLabel) : r.Width()) + 8;
    }
}

// Needs an exact match of the file name; the null for a picture that was not built is accepted by
// Blit, which then leaves its place empty.
const BuiltPicture* Find(const std::vector<BuiltPicture>& pictures, const std::string& file)
{
    for (const BuiltPicture& p : pictures)
        if (p.desc.file == file)
            return &p;
    return nullptr;
}

// The main window as a user first sees it after the title: the map under the compass, the menu
// bar and the show box laid out as the map host places them, and a few floaters open.
constexpr int kPreviewWidth = 634, kPreviewHeight = 455;

void Blit(cairo_t* cr, const BuiltPicture* p, int x, int y)
{
    if (!p)
        return;
    const int w = p->desc.cellWidth, h = p->desc.cellHeight;
    // Takes the cell at the image's top left corner, so a picture with several states shows its
    // first one.
    cairo_surface_t* s = ToSurface(p->image, -2, 0, 0, w, h);
    cairo_set_source_surface(cr, s, x, y);
    cairo_paint(cr);
    cairo_surface_destroy(s);
}

void DrawPreview(cairo_t* cr, const std::vector<BuiltPicture>& pictures, int x0, int y0)
{
    DrawText(cr, SkinRect { x0, y0, x0 + 600, y0 + kLabel - 2 }, "preview: the main window", 11,
        true, Align::Left, 255);
    const int y = y0 + kLabel;
    FillRect(cr, x0, y, kPreviewWidth, kPreviewHeight, palette::kSeaIndex);
    if (const BuiltPicture* loc = Find(pictures, "graphics/locator.bmp")) {
        // The locator's little world map, enlarged, stands in for the map engine's drawing.
        cairo_surface_t* s = ToSurface(loc->image, -2, 4, 16, 248, 100);
        // The scale below is confined by save and restore; otherwise the Blit calls that follow
        // would be enlarged and shifted too.
        cairo_save(cr);
        cairo_translate(cr, x0, y);
        // The two factors differ, about 2.56 across and 4.55 down, so the 248 x 100 cut fills the
        // preview exactly but is stretched in height.
        cairo_scale(cr, kPreviewWidth / 248.0, kPreviewHeight / 100.0);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(s);
    }
    // The compass corner anchors the show box and the menu bar: it lies 507 pixels right of x0 and
    // 328 below y, which puts the menu bar at x0 + 140 and y + 367.
    const int cx = x0 + kPreviewWidth - 8 - 119, cy = y + kPreviewHeight - 8 - 119;
    Blit(cr, Find(pictures, "graphics/compass.bmp"), cx, cy);
    Blit(cr, Find(pictures, "graphics/showbox.bmp"), cx, cy - 95);
    Blit(cr, Find(pictures, "graphics/menubar.bmp"), cx - 367, cy + (119 - 41) / 2);
    Blit(cr, Find(pictures, "graphics/legend.bmp"), x0 + 16, y + 16);
    Blit(cr, Find(pictures, "graphics/locator.bmp"), x0 + 260, y + 16);
    Blit(cr, Find(pictures, "graphics/longlat.bmp"), x0 + 260, y + 176);
    Blit(cr, Find(pictures, "graphics/scale.bmp"), x0 + 260, y + 222);
}

} // namespace

bool WriteContactSheet(const std::vector<BuiltPicture>& pictures,
    const std::vector<ResourceEntry>& resources,
    const std::vector<palette::IndexedImage>& resourceImages, const std::filesystem::path& png,
    std::string& error)
{
    std::vector<Tile> tiles;
    for (const BuiltPicture& p : pictures)
        tiles.push_back(MakeTile(p));
    // Entries and images are paired by index, and the loop ends with the shorter list. Index 0 is
    // the transparent one in these images.
    for (size_t i = 0; i < resources.size() && i < resourceImages.size(); ++i)
        tiles.push_back({ resources[i].FileName(), &resourceImages[i], 0,
            { { "", SkinRect { 0, 0, 32, 32 } } }, 110, 32 + kLabel });
    // Tallest first, packed into rows.
    std::vector<size_t> order(tiles.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorting indices leaves tiles in place, so at[] can be indexed like tiles; the stable sort
    // keeps tiles of equal height in listing order.
    std::stable_sort(order.begin(), order.end(),
        [&](size_t a, size_t b) { return tiles[a].height > tiles[b].height; });
    std::vector<std::pair<int, int>> at(tiles.size());
    const int previewTop = kGap + 24;
    int x = kGap, y = previewTop + kPreviewHeight + kLabel + kGap, rowHeight = 0;
    for (size_t i : order) {
        // Wraps when the tile would cross the right margin at 1486: tiles 160 wide start every 174
        // pixels, so eight fit in a row. The x > kGap test keeps an over-wide tile from leaving an
        // empty row before it.
        if (x + tiles[i].width > kSheetWidth - kGap && x > kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        at[i] = { x, y };
        x += tiles[i].width + kGap;
        rowHeight = std::max(rowHeight, tiles[i].height);
    }
    // The last row has not been added to y yet, so its height is added here.
    const int height = y + rowHeight + kGap;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetWidth, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.22, 0.23, 0.26);
    cairo_paint(cr);
    DrawText(cr, SkinRect { kGap, 4, kSheetWidth, 26 },
        "The KESTREL Interactive World Atlas: interface skin", 16, true, Align::Left,
        palette::kUiBrassBright);
    DrawPreview(cr, pictures, kGap, previewTop);
    for (size_t i = 0; i < tiles.size(); ++i)
        DrawTile(cr, tiles[i], at[i].first, at[i].second);
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(sheet, png.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + png.string() + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

} // namespace atlasbuild::skin
