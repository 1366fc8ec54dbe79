#pragma once

// The skin's icons: one SVG a file in res/skin/icons/. Button icons are drawn as a shape in the
// colour of the button's state (so one drawing serves normal, pressed, checked and disabled);
// symbols, pins and cursors keep the colours of their drawing.

#include "skin/SkinDescription.h"

#include <cairo.h>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace atlasbuild::skin {

class CIconLibrary {
public:
    explicit CIconLibrary(std::filesystem::path folder);
    ~CIconLibrary();
    CIconLibrary(const CIconLibrary&) = delete;
    CIconLibrary& operator=(const CIconLibrary&) = delete;

    // Both draw the icon fitted into r, keeping its proportions; false if it cannot be loaded.
    bool DrawShape(cairo_t* cr, const std::string& name, const SkinRect& r, int paletteIndex);
    bool DrawColoured(cairo_t* cr, const std::string& name, const SkinRect& r);

    const std::string& LastError() const { return m_error; }

private:
    struct Handle;
    Handle* Load(const std::string& name);

    std::filesystem::path m_folder;
    std::map<std::string, std::unique_ptr<Handle>> m_handles;
    std::string m_error;
};

} // namespace atlasbuild::skin
