/*
 * Draws SVG icons by name into a cairo context, parsing each file at its first successful load and
 * keeping the handle for later draws. DrawShape builds on DrawColoured, using the finished drawing
 * as a mask for a single colour. A failure leaves its text in m_error, which a later success does
 * not clear.
 */
#include "skin/CIconLibrary.h"

#include "skin/SkinStyle.h"

#include <cctype>
#include <librsvg/rsvg.h>

namespace atlasbuild::skin {

struct CIconLibrary::Handle {
    RsvgHandle* svg = nullptr;
    ~Handle()
    {
        if (svg)
            g_object_unref(svg);
    }
};

CIconLibrary::CIconLibrary(std::filesystem::path folder)
    : m_folder(std::move(folder))
{
}

// Defined here, where Handle is complete, because destroying the map of unique_ptr needs its
// destructor.
CIconLibrary::~CIconLibrary() = default;

CIconLibrary::Handle* CIconLibrary::Load(const std::string& name)
{
    if (auto it = m_handles.find(name); it != m_handles.end())
        return it->second.get();
    // The name becomes part of a path, and without dots or slashes it can only name a file
    // directly in the icon folder.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) {
            m_error = "bad icon name '" + name + "'";
            return nullptr;
        }
    const std::filesystem::path path = m_folder / (name + ".svg");
    GError* error = nullptr;
    RsvgHandle* svg = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!svg) {
        m_error = "icon " + path.string() + ": " + (error ? error->message : "cannot be read");
        if (error)
            g_error_free(error);
        return nullptr;
    }
    auto handle = std::make_unique<Handle>();
    handle->svg = svg;
    // The map owns the handle and no entry is removed, so this pointer stays valid as long as the
    // library object. A failed load is not stored and is tried again next time.
    Handle* raw = handle.get();
    m_handles.emplace(name, std::move(handle));
    return raw;
}

bool CIconLibrary::DrawColoured(cairo_t* cr, const std::string& name, const SkinRect& r)
{
    Handle* h = Load(name);
    if (!h)
        return false;
    const RsvgRectangle viewport { static_cast<double>(r.left), static_cast<double>(r.top),
        static_cast<double>(r.Width()), static_cast<double>(r.Height()) };
    GError* error = nullptr;
    const bool ok = rsvg_handle_render_document(h->svg, cr, &viewport, &error);
    if (!ok) {
        m_error = "icon " + name + ": " + (error ? error->message : "cannot be drawn");
        if (error)
            g_error_free(error);
    }
    return ok;
}

bool CIconLibrary::DrawShape(
    cairo_t* cr, const std::string& name, const SkinRect& r, int paletteIndex)
{
    // The group collects the drawing off screen. It is popped even when drawing failed, since
    // every push needs its pop to restore the caller's target.
    cairo_push_group(cr);
    const bool ok = DrawColoured(cr, name, r);
    cairo_pattern_t* shape = cairo_pop_group(cr);
    if (ok) {
        SetColour(cr, paletteIndex);
        // Only the opacity of the drawing counts here: its own colours are replaced by the palette
        // colour.
        cairo_mask(cr, shape);
    }
    cairo_pattern_destroy(shape);
    return ok;
}

} // namespace atlasbuild::skin
