#pragma once

// The pictures that show the world or a scene: the turning globe's frames, the locator's map,
// the title card, the default nature picture and the suitcase.

#include "skin/SkinDescription.h"
#include "skin/SkinStyle.h"

#include <cairo.h>
#include <string>

namespace atlasbuild::skin {

class CIconLibrary;
class CWorldLand;

class CWorldPainter {
public:
    CWorldPainter(CIconLibrary& icons, const CWorldLand* land);

    bool Paint(cairo_t* cr, const SkinDescription& desc, const SkinElement& e, ButtonState state,
        std::string& error);

private:
    bool Globe(cairo_t* cr, const SkinDescription& desc, const SkinElement& e, std::string& error);
    void GlobeFrame(cairo_t* cr, int x, int y, int size, double centreLongitude, double scale);
    bool WorldMap(cairo_t* cr, const SkinElement& e, std::string& error);
    bool TitleCard(cairo_t* cr, const SkinDescription& desc, std::string& error);
    void Landscape(cairo_t* cr, const SkinDescription& desc);
    void Suitcase(cairo_t* cr, const SkinDescription& desc);

    CIconLibrary& m_icons;
    const CWorldLand* m_land;
};

} // namespace atlasbuild::skin
