#pragma once

// Draws a described picture: one cell per state image, each cell the whole face with every
// button in that state, laid out side by side or stacked as the description says, and reduces
// it to the program palette.

#include "palette/IndexedImage.h"
#include "skin/SkinDescription.h"
#include "skin/SkinStyle.h"

#include <cairo.h>
#include <string>
#include <vector>

namespace atlasbuild::skin {

class CIconLibrary;
class CWorldLand;

struct FeatureEntry {
    std::string code; // two characters, as in feature.lst
    std::string name;
};

class CSkinPainter {
public:
    CSkinPainter(CIconLibrary& icons, const CWorldLand* land, std::vector<FeatureEntry> features);

    bool Paint(const SkinDescription& desc, palette::IndexedImage& out, std::string& error);

    // The states of the strip's cells, in strip order.
    static std::vector<ButtonState> CellStates(const SkinDescription& desc);

private:
    bool PaintCell(cairo_t* cr, const SkinDescription& desc, ButtonState state, std::string& error);
    bool PaintElement(cairo_t* cr, const SkinDescription& desc, const SkinElement& e,
        ButtonState state, std::string& error);
    bool PaintButton(cairo_t* cr, const SkinElement& e, ButtonState state, std::string& error);
    bool PaintButtonContent(
        cairo_t* cr, const SkinElement& e, ButtonState state, std::string& error);

    CIconLibrary& m_icons;
    const CWorldLand* m_land;
    std::vector<FeatureEntry> m_features;
};

} // namespace atlasbuild::skin
