/*
 * Turns an SVG flag into an indexed picture: the drawing is scaled to the box, rendered by librsvg
 * on a white cairo surface, copied out as RGBA and given to the palette reducer. The output image
 * is assigned only at the end, so a failure leaves it as it was and describes the problem in the
 * error text.
 */
#include "pictures/FlagPicture.h"

#include "palette/CPaletteReducer.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <librsvg/rsvg.h>

namespace atlasbuild::pictures {

bool RenderFlag(const std::filesystem::path& svg, int maxW, int maxH, palette::IndexedImage& image,
    std::string& error)
{
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &gerror);
    if (!handle) {
        error = svg.string() + ": " + (gerror ? gerror->message : "cannot be read");
        if (gerror)
            g_error_free(gerror);
        return false;
    }
    double sw = 0, sh = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &sw, &sh) || sw <= 0 || sh <= 0)
        sw = 3, sh = 2; // a flag without a size of its own is drawn at the common 3:2
    // The tighter side decides: a 3:2 flag in a box of 120x60 has ratios 40 and 30, so it becomes
    // 90x60. The lower bound of 1 keeps a very long, thin flag from rounding to an empty surface.
    const double scale = std::min(maxW / sw, maxH / sh);
    const int w = std::max(1, static_cast<int>(std::lround(sw * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(sh * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // Transparent parts of a flag show the white of the page, never black.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const RsvgRectangle viewport { 0, 0, static_cast<double>(w), static_cast<double>(h) };
    // The error pointer is still null here because loading succeeded, as GLib requires of one that
    // is passed in.
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        error = svg.string() + ": " + (gerror ? gerror->message : "cannot be drawn");
        if (gerror)
            g_error_free(gerror);
        cairo_surface_destroy(surface);
        return false;
    }
    // Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
    cairo_surface_flush(surface);
    // Cairo keeps premultiplied native-endian ARGB; on white every pixel is opaque.
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t px;
            // Reading the pixel as a whole 32-bit word lets the shifts below find red, green and
            // blue on either byte order.
            std::memcpy(&px, data + static_cast<size_t>(y) * stride + 4 * x, 4);
            uint8_t* out = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            out[0] = static_cast<uint8_t>(px >> 16);
            out[1] = static_cast<uint8_t>(px >> 8);
            out[2] = static_cast<uint8_t>(px);
            out[3] = 255;
        }
    cairo_surface_destroy(surface);
    palette::CPaletteReducer reducer;
    image = reducer.Reduce(rgba, w, h);
    return true;
}

} // namespace atlasbuild::pictures
