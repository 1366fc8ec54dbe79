#pragma once

// Drawings that a line of a description cannot say: the compass rose, arrows, lamps, scroll-bar
// cells, knobs, the scale ruler, the printing animation and the symbol strips. Pictures of the
// world (globe, locator, title, nature scene, suitcase) are CWorldPainter's.

#include "skin/CSkinPainter.h"
#include "skin/SkinDescription.h"
#include "skin/SkinStyle.h"

#include <cairo.h>
#include <string>
#include <vector>

namespace atlasbuild::skin {

class CIconLibrary;
class CWorldLand;

class CSpecialPainter {
public:
    CSpecialPainter(
        CIconLibrary& icons, const CWorldLand* land, const std::vector<FeatureEntry>& features);

    bool Paint(cairo_t* cr, const SkinDescription& desc, const SkinElement& e, ButtonState state,
        std::string& error);

    // A round indicator lamp: dark at rest, lit amber when checked.
    static void DrawLamp(cairo_t* cr, const SkinRect& r, ButtonState state);
    // A compass arrow filling r, pointing to direction (n, ne, e, se, s, sw, w, nw).
    static bool DrawArrow(
        cairo_t* cr, const SkinRect& r, const std::string& direction, ButtonState state);

private:
    void Compass(cairo_t* cr, const SkinDescription& desc);
    bool ScrollCells(cairo_t* cr, const std::string& scheme, std::string& error);
    void Bullets(cairo_t* cr);
    void Knob(cairo_t* cr, const SkinDescription& desc);
    void ScaleRuler(cairo_t* cr, const SkinDescription& desc);
    bool Printing(cairo_t* cr, const SkinDescription& desc, std::string& error);
    bool FeatureSymbols(cairo_t* cr, std::string& error);
    bool PinSymbols(cairo_t* cr, const SkinDescription& desc, std::string& error);
    bool DrawSymbol(cairo_t* cr, const std::string& name, const SkinRect& r, std::string& error);

    CIconLibrary& m_icons;
    const CWorldLand* m_land;
    const std::vector<FeatureEntry>& m_features;
};

} // namespace atlasbuild::skin
