/*
 * Paints the pictures that are computed instead of assembled from ordinary elements. Paint picks
 * the routine by the element's style and reports failure through error. The globe is shaded sample
 * by sample from the land's Coverage, while the map and title card let the land's Fill draw with
 * the source colour set just before; the landscape and suitcase are plain cairo shapes sized from
 * the description's cell. Within each picture the order of calls is the stacking order, back to
 * front, so moving a step changes what covers what.
 */
#include "skin/CWorldPainter.h"

#include "skin/CIconLibrary.h"
#include "skin/CWorldLand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace atlasbuild::skin {

using namespace palette;

namespace {

// Radians in one degree; dividing an angle in radians by it gives degrees.
constexpr double kDegree = M_PI / 180.0;

// Reads argument i as a whole number from 1 to 1024. The entire string must be digits, so "12px"
// is refused, and so is "0". On refusal v may already hold the rejected number, so callers use it
// only after a true result.
bool ArgInt(const SkinElement& e, size_t i, int& v)
{
    if (i >= e.args.size())
        return false;
    const std::string& s = e.args[i];
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && v > 0 && v <= 1024;
}

// The index is used unchecked and must lie within the program palette.
Rgb Colour(int index)
{
    return ProgramPalette()[static_cast<size_t>(index)];
}

// Blends palette colours for the globe's shading; the reducer maps the result back.
struct Shade {
    // Running sums kept as doubles, so rounding happens once, when the pixel is written.
    double r = 0, g = 0, b = 0;
    void Add(Rgb c, double w)
    {
        r += c.r * w;
        g += c.g * w;
        b += c.b * w;
    }
};

} // namespace

CWorldPainter::CWorldPainter(CIconLibrary& icons, const CWorldLand* land)
    : m_icons(icons)
    , m_land(land)
{
}

// The button state is ignored, so an element looks the same in each state. The land is checked
// here once; Globe, WorldMap and TitleCard use m_land without testing it again.
bool CWorldPainter::Paint(
    cairo_t* cr, const SkinDescription& desc, const SkinElement& e, ButtonState, std::string& error)
{
    const std::string& n = e.style;
    const bool needsLand = n == "globe" || n == "worldmap" || n == "titlecard";
    if (needsLand && !m_land) {
        error = "'" + n + "' needs the world's land masses";
        return false;
    }
    if (n == "globe")
        return Globe(cr, desc, e, error);
    if (n == "worldmap")
        return WorldMap(cr, e, error);
    if (n == "titlecard")
        return TitleCard(cr, desc, error);
    if (n == "landscape") {
        Landscape(cr, desc);
        return true;
    }
    if (n == "suitcase") {
        Suitcase(cr, desc);
        return true;
    }
    error = "unknown special '" + n + "'";
    return false;
}

// Frames 0..turns-1 turn the earth eastwards by 360/turns degrees a frame, starting at the
// prime meridian; the frames after them grow the globe from a point, for its appearance.
bool CWorldPainter::Globe(
    cairo_t* cr, const SkinDescription& desc, const SkinElement& e, std::string& error)
{
    int size = 0, turns = 0, appear = 0;
    if (!ArgInt(e, 0, size) || !ArgInt(e, 1, turns) || !ArgInt(e, 2, appear)) {
        error = "globe takes frame size, turning frames and appearing frames";
        return false;
    }
    // Frames fill the cell row by row. With a cell 480 wide and frames of 48 there are 10 columns,
    // so frame 23 goes to x = 144, y = 96.
    const int columns = desc.cellWidth / size;
    for (int n = 0; n < turns + appear; ++n) {
        const int x = n % columns * size, y = n / columns * size;
        // With 36 turning frames, frame 9 is centred on 90 degrees east. With 4 appearing frames
        // the scales are 0.2, 0.4, 0.6 and 0.8; full size is left out because frame 0 already
        // shows it at the same longitude.
        if (n < turns)
            GlobeFrame(cr, x, y, size, 360.0 / turns * n, 1.0);
        else
            GlobeFrame(cr, x, y, size, 0, (n - turns + 1.0) / (appear + 1.0));
    }
    return true;
}

// Draws one orthographic view of the sphere, seen from above the equator at centreLongitude. For
// each sample it works backwards from the screen to a point on the sphere, looks up the land there
// and shades it. The pixels are collected in a surface of their own and then painted at (x0, y0).
void CWorldPainter::GlobeFrame(
    cairo_t* cr, int x0, int y0, int size, double centreLongitude, double scale)
{
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    unsigned char* data = cairo_image_surface_get_data(frame);
    const int stride = cairo_image_surface_get_stride(frame);
    // The half pixel keeps the edge of the disc inside the frame: at size 48 the full globe has
    // radius 23.5, and at scale 0.2 it has 4.3.
    const double radius = size / 2.0 * scale - 0.5;
    // Each pixel averages 4 x 4 samples, which smooths both the rim and the coastlines.
    constexpr int kSub = 4;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            Shade sum;
            double cover = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    // Offsets from the centre in units of the radius, dx to the right and dy
                    // upwards, so a sample with rr above 1 misses the globe.
                    const double dx = (px + (sx + 0.5) / kSub - size / 2.0) / radius;
                    const double dy = (size / 2.0 - (py + (sy + 0.5) / kSub)) / radius;
                    const double rr = dx * dx + dy * dy;
                    if (rr > 1)
                        continue;
                    // Depth towards the viewer on the unit sphere. The axis is upright in the
                    // picture, so latitude depends on dy alone, and atan2(dx, z) gives the angle
                    // east of the centre, from -90 to 90. The sum can exceed 180, which Coverage
                    // wraps.
                    const double z = std::sqrt(1 - rr);
                    const double lat = std::asin(dy) / kDegree;
                    const double lon = centreLongitude + std::atan2(dx, z) / kDegree;
                    const double land = m_land->Coverage(lon, lat);
                    // Light from the upper left; the limb darkens towards the edge.
                    const double light
                        = std::clamp(0.55 + 0.6 * (z * 0.7 - dx * 0.35 + dy * 0.35), 0.0, 1.0);
                    // Only land beyond 66 degrees north or south takes the ice colours; the sea
                    // there stays ocean.
                    const bool ice = std::fabs(lat) > 66;
                    const Rgb lit = land > 0.5 ? Colour(ice ? kUiIce : kUiLand) : Colour(kUiOcean);
                    const Rgb dark = land > 0.5 ? Colour(ice ? kUiSlateLight : kUiLandDark)
                                                : Colour(kUiOceanDeep);
                    // The two weights add up to 1, so each sample counts equally in the average.
                    // At the centre of the disc z is 1 and light is 0.97, nearly all lit colour;
                    // at the lower right rim it falls to about 0.25.
                    sum.Add(lit, light);
                    sum.Add(dark, 1 - light);
                    cover += 1;
                }
            uint32_t pixel = 0;
            if (cover > 0) {
                // Alpha is the share of samples that hit the globe, and cairo's ARGB32 wants
                // colours already multiplied by it. With 8 of 16 samples hit and a red sum of
                // 1600, the average is 200, a is 0.5 and the stored red is 100.
                const double a = cover / (kSub * kSub);
                const auto ch
                    = [&](double v) { return static_cast<uint32_t>(std::lround(v / cover * a)); };
                pixel = (static_cast<uint32_t>(std::lround(a * 255)) << 24) | (ch(sum.r) << 16)
                    | (ch(sum.g) << 8) | ch(sum.b);
            }
            // The format is a 32-bit value in native byte order, so the whole word is copied and
            // not separate bytes.
            std::memcpy(data + py * stride + px * 4, &pixel, 4);
        }
    // Cairo must be told that the pixels were changed behind its back before the surface is used
    // as a source.
    cairo_surface_mark_dirty(frame);
    cairo_set_source_surface(cr, frame, x0, y0);
    cairo_paint(cr);
    cairo_surface_destroy(frame);
}

bool CWorldPainter::WorldMap(cairo_t* cr, const SkinElement& e, std::string& error)
{
    // Ramp colours only, at most shade 10, so the locator's lightening table (two shades up)
    // visibly lightens every pixel of the map; no anti-aliasing, so no pixel falls outside them.
    SkinRect r;
    // Edges are read as positions, not as a size, so right must exceed left and bottom must exceed
    // top. A zero width or height would also give Fill a scale of zero.
    if (!ArgInt(e, 0, r.left) || !ArgInt(e, 1, r.top) || !ArgInt(e, 2, r.right)
        || !ArgInt(e, 3, r.bottom) || r.Width() <= 0 || r.Height() <= 0) {
        error = "worldmap takes left, top, right and bottom";
        return false;
    }
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    FillRect(cr, r, RampIndex(kRampSea, 5));
    SetColour(cr, RampIndex(kRampSea, 6));
    // Meridians every 30 degrees, without the map's own edges. Multiplying before dividing keeps
    // the integer result useful: at width 200 the line for -150 is 30 * 200 / 360 = 16 pixels in,
    // whereas 200 / 360 alone would be 0.
    for (int lon = -150; lon < 180; lon += 30)
        FillRect(cr, r.left + (lon + 180) * r.Width() / 360, r.top, 1, r.Height(),
            RampIndex(kRampSea, 6));
    for (int lat = -60; lat <= 60; lat += 30)
        FillRect(cr, r.left, r.top + (90 - lat) * r.Height() / 180, r.Width(), 1,
            RampIndex(kRampSea, 6));
    // Fill takes the current source, so the land colour has to be set after the grid is drawn. The
    // land then covers the grid, whose lines remain visible only on the sea.
    SetColour(cr, RampIndex(kRampMoss, 5));
    m_land->Fill(cr, r);
    cairo_restore(cr);
    return true;
}

bool CWorldPainter::TitleCard(cairo_t* cr, const SkinDescription& desc, std::string& error)
{
    const int w = desc.cellWidth, h = desc.cellHeight;
    FillRect(cr, 0, 0, w, h, kUiNavyDeep);
    // A quiet world map fills the card behind the title.
    const SkinRect map { 24, 24, w - 24, h - 24 };
    FillRect(cr, map, kUiNavy);
    for (int lon = -150; lon < 180; lon += 30)
        FillRect(cr, map.left + (lon + 180) * map.Width() / 360, map.top, 1, map.Height(),
            kUiNavyRaised);
    for (int lat = -60; lat <= 60; lat += 30)
        FillRect(
            cr, map.left, map.top + (90 - lat) * map.Height() / 180, map.Width(), 1, kUiNavyRaised);
    SetColour(cr, kUiSlate);
    m_land->Fill(cr, map);
    // Three nested bevels step outwards by 2, 4 and 5 pixels, which fits in the 24-pixel margin
    // round the map.
    Bevel(cr, SkinRect { map.left - 2, map.top - 2, map.right + 2, map.bottom + 2 }, kUiBrassDeep,
        kUiBrassLight);
    Bevel(cr, SkinRect { map.left - 4, map.top - 4, map.right + 4, map.bottom + 4 }, kUiBrassLight,
        kUiBrassDark);
    Bevel(cr, SkinRect { map.left - 5, map.top - 5, map.right + 5, map.bottom + 5 }, kUiBrass,
        kUiBrassDeep);
    // The title plate.
    const SkinRect plate { w / 2 - 230, h / 2 - 112, w / 2 + 230, h / 2 + 78 };
    // The plate, 460 by 190 pixels and centred across the card, is filled opaquely over the
    // finished map so that the lettering has a plain ground.
    FillRect(cr, plate, kUiNavyBlack);
    Bevel(cr, plate, kUiBrassBright, kUiBrassDark);
    Bevel(cr, SkinRect { plate.left + 3, plate.top + 3, plate.right - 3, plate.bottom - 3 },
        kUiBrassDeep, kUiBrass);
    // The shape is the only step here that can fail. The map and plate are on the canvas by then,
    // so a false result leaves a partly painted card.
    if (!m_icons.DrawShape(cr, "kestrel",
            SkinRect { w / 2 - 28, plate.top + 10, w / 2 + 28, plate.top + 52 }, kUiBrassLight)) {
        error = m_icons.LastError();
        return false;
    }
    const char* serif = "Liberation Serif";
    DrawText(cr, SkinRect { plate.left, plate.top + 50, plate.right, plate.top + 72 }, "The", 20,
        false, Align::Centre, kUiBrassLight, serif);
    // The drop shadow: the same word in a dark colour, 2 pixels right and down, drawn first so
    // that the bright one lies over it.
    DrawText(cr, SkinRect { plate.left + 2, plate.top + 74, plate.right + 2, plate.top + 134 },
        "KESTREL", 64, true, Align::Centre, kUiBrassDark, serif);
    DrawText(cr, SkinRect { plate.left, plate.top + 72, plate.right, plate.top + 132 }, "KESTREL",
        64, true, Align::Centre, kUiBrassBright, serif);
    DrawText(cr, SkinRect { plate.left, plate.top + 136, plate.right, plate.top + 168 },
        "Interactive World Atlas", 28, false, Align::Centre, kUiText, serif);
    FillRect(cr, w / 2 - 120, plate.top + 172, 240, 1, kUiBrassDeep);
    DrawText(cr, SkinRect { 0, h - 22, w, h - 4 }, "Double-click to open the map", 12, false,
        Align::Centre, kUiLavender);
    return true;
}

void CWorldPainter::Landscape(cairo_t* cr, const SkinDescription& desc)
{
    const int w = desc.cellWidth, h = desc.cellHeight;
    // Two bands share each shade, 7 to 9. The extra pixel of height closes gaps from integer
    // division: at h = 105 a band is 10 high, but band 1 starts at 10 and band 2 at 21.
    for (int band = 0; band < 6; ++band) // the sky lightens towards the horizon
        FillRect(cr, 0, band * h / 10, w, h / 10 + 1, RampIndex(kRampSea, 7 + band / 2));
    FillRect(cr, 0, 6 * h / 10, w, h, RampIndex(kRampSea, 10));
    SetColour(cr, RampIndex(kRampYellow, 10));
    cairo_arc(cr, w * 0.78, h * 0.24, h * 0.09, 0, 2 * M_PI);
    cairo_fill(cr);
    // Draws a hill line and fills everything below it to the bottom edge. The two sines move the
    // factor between 0 and 1, so the crest stays between base - height and base; phase gives each
    // ridge its own outline.
    auto ridge = [&](double base, double height, double phase, int colour) {
        SetColour(cr, colour);
        cairo_move_to(cr, 0, h);
        for (int x = 0; x <= w; x += 4)
            cairo_line_to(cr, x,
                base
                    - height
                        * (0.5 + 0.3 * std::sin(x * 0.021 + phase)
                            + 0.2 * std::sin(x * 0.057 + phase * 2)));
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        cairo_fill(cr);
    };
    // Far to near, each ridge covering the foot of the one behind it; the nearer ones are lower
    // and use darker shades.
    ridge(h * 0.62, h * 0.34, 0.4, RampIndex(kRampSlate, 8));
    ridge(h * 0.70, h * 0.22, 2.1, RampIndex(kRampSlate, 6));
    ridge(h * 0.80, h * 0.14, 4.0, RampIndex(kRampGreen, 5));
    // A lake in the foreground with the sky in it.
    SetColour(cr, RampIndex(kRampSea, 8));
    // A unit circle under a stretched transform makes the ellipse. The path is not part of cairo's
    // saved state, so it survives the restore and is filled afterwards.
    cairo_save(cr);
    cairo_translate(cr, w * 0.42, h * 0.9);
    cairo_scale(cr, w * 0.3, h * 0.07);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    for (int i = 0; i < 22; ++i) { // a stand of firs on either side
        // The first 11 trees run inwards from the left edge and the other 11 from the right. Sines
        // of the index vary their height and footing, so the stand looks irregular yet comes out
        // the same each time.
        const double x = i < 11 ? i * w * 0.022 + 6 : w - (i - 11) * w * 0.024 - 8;
        const double t = h * (0.16 + 0.05 * std::sin(i * 1.7));
        const double base = h * (0.86 + 0.03 * std::sin(i * 2.3));
        SetColour(cr, RampIndex(kRampGreen, 2 + i % 2));
        cairo_move_to(cr, x, base - t);
        cairo_line_to(cr, x + t * 0.28, base);
        cairo_line_to(cr, x - t * 0.28, base);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

namespace {

void SuitcaseShell(cairo_t* cr, int w, int h)
{
    // The handle: a leather loop whose middle lets the map show through.
    SetColour(cr, RampIndex(kRampBrown, 3));
    RoundedRect(cr, w / 2.0 - 44, 0, 88, 30, 12);
    cairo_fill(cr);
    // CLEAR erases to transparency whatever the source colour. The opening reaches down to y = 30
    // while the case starts at 18, so it must be cut before the case is drawn or it would bite
    // into the lid. The operator is then set back, or the later shapes would erase too.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    RoundedRect(cr, w / 2.0 - 34, 8, 68, 22, 6);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // A dark shape with a lighter one inset by 2 pixels on top leaves a 2-pixel rim round the
    // case.
    SetColour(cr, RampIndex(kRampBrown, 2));
    RoundedRect(cr, 0, 18, w, h - 18, 16);
    cairo_fill(cr);
    SetColour(cr, RampIndex(kRampBrown, 5));
    RoundedRect(cr, 2, 20, w - 4, h - 22, 14);
    cairo_fill(cr);
    // Stitching round the edge.
    SetColour(cr, RampIndex(kRampSand, 9));
    // With the path on half-pixel coordinates, a line of width 1 covers exactly one row or column
    // along the straight sides and stays crisp.
    cairo_set_line_width(cr, 1);
    const double dash[] = { 4, 3 };
    cairo_set_dash(cr, dash, 2, 0);
    RoundedRect(cr, 8.5, 26.5, w - 17, h - 35, 10);
    cairo_stroke(cr);
    // Back to solid lines, since the dash pattern would otherwise carry over to later strokes on
    // this context.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void SuitcaseLining(cairo_t* cr, const SkinRect& lining)
{
    FillRect(cr, lining, kUiNavy);
    SetColour(cr, kUiNavyRaised);
    for (int d = -lining.Height(); d < lining.Width(); d += 16) { // quilting
        cairo_move_to(cr, lining.left + d, lining.top);
        cairo_line_to(cr, lining.left + d + lining.Height(), lining.bottom);
        cairo_move_to(cr, lining.left + d + lining.Height(), lining.top);
        cairo_line_to(cr, lining.left + d, lining.bottom);
    }
    cairo_save(cr);
    cairo_rectangle(cr, lining.left, lining.top, lining.Width(), lining.Height());
    cairo_clip(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The bevel lies one pixel outside the lining, on the leather, so it takes nothing from the
    // panel.
    Bevel(cr, SkinRect { lining.left - 1, lining.top - 1, lining.right + 1, lining.bottom + 1 },
        kUiNavyBlack, RampIndex(kRampBrown, 7));
}

// A clasp centred on cx, built from smaller plates laid over larger ones. Its rows, 28 to 43, are
// fixed and lie on the leather between the top of the case at 18 and the lining at 50.
void SuitcaseClasp(cairo_t* cr, int cx)
{
    FillRect(cr, cx - 12, 28, 24, 16, kUiBrassDark);
    FillRect(cr, cx - 11, 29, 22, 14, kUiBrass);
    FillRect(cr, cx - 4, 33, 8, 6, kUiBrassDeep);
    FillRect(cr, cx - 10, 29, 20, 1, kUiBrassPale);
}

} // namespace

void CWorldPainter::Suitcase(cairo_t* cr, const SkinDescription& desc)
{
    const int w = desc.cellWidth, h = desc.cellHeight;
    // The shell comes first because its opaque body fills nearly the whole cell and would hide the
    // lining, clasps and label.
    SuitcaseShell(cr, w, h);
    // The lining where the packed items lie, from (32, 64).
    SuitcaseLining(cr, SkinRect { 18, 50, w - 18, h - 18 });
    SuitcaseClasp(cr, w / 4);
    SuitcaseClasp(cr, w * 3 / 4);
    DrawText(cr, SkinRect { w / 2 - 60, 30, w / 2 + 60, 46 }, "Suitcase", 12, true, Align::Centre,
        kUiBrassBright);
}

} // namespace atlasbuild::skin
