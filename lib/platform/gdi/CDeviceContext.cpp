/*
 * Keeps the state that drawing works from and answers three questions with it: which pixels to
 * draw into, where a logical point lands among them, and which pixel value a colour becomes.
 * Selected objects are held as handles and looked up at use, while a count on the pen, brush, font
 * and bitmap records how many states hold them. The clip is stored in parts and combined on demand
 * by Clip, so code that changes a part must clear m_clipValid. Device coordinates start at the
 * surface origin, target coordinates at the buffer's first pixel.
 */
#include "platform/gdi/CDeviceContext.h"

#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CHandleTable.h"
#include "platform/gdi/CPalette.h"
#include "platform/gdi/CPen.h"

#include <algorithm>

namespace platform::gdi {

CDeviceContext::CDeviceContext(DcKind kind)
    : CGdiObject(ObjectKind::Dc)
    , m_kind(kind)
{
    // The state is filled before AddSelections runs, so stock objects are counted like others;
    // SwapSelection and the destructor later drop counts without asking whether an object is
    // stock.
    m_state.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    m_state.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    m_state.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    m_state.palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    if (kind == DcKind::Memory)
        m_state.bitmap = StockBitmap();
    AddSelections(m_state, +1);
}

CDeviceContext::~CDeviceContext()
{
    // Saved states took counts of their own in Save, so those must be given back too, or their
    // objects would stay marked as selected after the context is gone.
    AddSelections(m_state, -1);
    for (const DcState& saved : m_saved)
        AddSelections(saved, -1);
}

// Adds or drops one state's hold on its objects. The palette is left out, and the clip needs no
// count because it is a copy of rectangles. Handles that find no object are passed over.
void CDeviceContext::AddSelections(const DcState& state, int delta)
{
    for (HGDIOBJ h : { static_cast<HGDIOBJ>(state.pen), static_cast<HGDIOBJ>(state.brush),
             static_cast<HGDIOBJ>(state.font), static_cast<HGDIOBJ>(state.bitmap) }) {
        if (CGdiObject* object = CHandleTable::Instance().Find(h))
            delta > 0 ? object->AddSelect() : object->DropSelect();
    }
}

// The clip is copied, so later changes to the caller's region have no effect until the next call.
// Null means no surface clip.
void CDeviceContext::SetSurface(const Surface32& surface, POINT origin, const CRegion* clip)
{
    m_surface = surface;
    m_origin = origin;
    m_surfaceClip.reset();
    if (clip) {
        m_surfaceClip.emplace();
        m_surfaceClip->CopyFrom(*clip);
    }
    m_clipValid = false;
}

// Selecting the object already in the slot drops one and adds one, which leaves its count
// unchanged.
void CDeviceContext::SwapSelection(HGDIOBJ& slot, HGDIOBJ object)
{
    if (CGdiObject* old = CHandleTable::Instance().Find(slot))
        old->DropSelect();
    if (CGdiObject* now = CHandleTable::Instance().Find(object))
        now->AddSelect();
    slot = object;
}

HGDIOBJ CDeviceContext::Select(HGDIOBJ object)
{
    CGdiObject* found = CHandleTable::Instance().Find(object);
    if (!found)
        return nullptr;
    // The slots have different handle types, so the swap works on a generic copy and casts the
    // result back. The cast fits because the switch has matched the object's kind to the slot.
    auto swap = [&](auto& slot) {
        HGDIOBJ previous = slot;
        HGDIOBJ generic = slot;
        SwapSelection(generic, object);
        slot = static_cast<std::remove_reference_t<decltype(slot)>>(generic);
        return previous;
    };
    switch (found->Kind()) {
    case ObjectKind::Pen:
        return swap(m_state.pen);
    case ObjectKind::Brush:
        return swap(m_state.brush);
    case ObjectKind::Font:
        return swap(m_state.font);
    case ObjectKind::Bitmap: {
        // Only memory contexts hold bitmaps, and a bitmap is in at most one of them.
        if (m_kind != DcKind::Memory
            || (!found->IsStock() && found->SelectCount() > 0 && object != m_state.bitmap))
            return nullptr;
        HGDIOBJ previous = swap(m_state.bitmap);
        // The device bounds follow the bitmap's size, so the cached clip no longer holds.
        m_clipValid = false;
        return previous;
    }
    case ObjectKind::Region: {
        // A region is copied, not held, so it gets no select count. The result is the complexity
        // code of the combined clip, not a previous handle.
        auto* region = static_cast<CRegion*>(found);
        SetDeviceClip(region);
        return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(Clip().Complexity()));
    }
    default:
        return nullptr;
    }
}

// Changes no select count, in step with AddSelections; counting palettes in only one of the two
// would unbalance them.
HPALETTE CDeviceContext::SelectPalette(HPALETTE palette)
{
    if (!Lookup<CPalette>(palette, ObjectKind::Palette))
        return nullptr;
    HPALETTE previous = m_state.palette;
    m_state.palette = palette;
    return previous;
}

// The result is the level that brings this state back through Restore, 1 for the first save. The
// copy takes counts of its own because it and the current state now both hold the objects.
int CDeviceContext::Save()
{
    m_saved.push_back(m_state);
    AddSelections(m_state, +1);
    return static_cast<int>(m_saved.size());
}

bool CDeviceContext::Restore(int level)
{
    const int depth = static_cast<int>(m_saved.size());
    // Negative levels count back from the newest: with three saved states, -1 gives 3 and -3 gives
    // 1. Level 0 and levels beyond the depth fail before anything changes.
    const int target = level < 0 ? depth + level + 1 : level;
    if (target < 1 || target > depth)
        return false;
    // Levels above the one restored are dropped with it.
    while (static_cast<int>(m_saved.size()) > target) {
        AddSelections(m_saved.back(), -1);
        m_saved.pop_back();
    }
    // Only the outgoing state's counts are dropped. Those of the saved state pass to the current
    // one with the move, so adding them again would count twice.
    AddSelections(m_state, -1);
    m_state = std::move(m_saved.back());
    m_saved.pop_back();
    m_clipValid = false;
    PrintClipChanged();
    return true;
}

CBitmap* CDeviceContext::SelectedBitmap() const
{
    return m_kind == DcKind::Memory ? Lookup<CBitmap>(m_state.bitmap, ObjectKind::Bitmap) : nullptr;
}

PixelBuffer CDeviceContext::Target() const
{
    if (m_kind == DcKind::Surface) {
        PixelBuffer b;
        b.top = reinterpret_cast<uint8_t*>(m_surface.pixels);
        // The stride is in 32-bit pixels and the pitch in bytes. A surface without pixels gets
        // zero width and height, which leaves the clip empty.
        b.pitch = static_cast<ptrdiff_t>(m_surface.stride) * 4;
        b.width = m_surface.pixels ? m_surface.width : 0;
        b.height = m_surface.pixels ? m_surface.height : 0;
        return b;
    }
    if (CBitmap* bitmap = SelectedBitmap())
        return bitmap->Buffer();
    return {};
}

RECT CDeviceContext::DeviceBounds() const
{
    if (m_printer)
        return { 0, 0, m_printer->Caps(HORZRES), m_printer->Caps(VERTRES) };
    const PixelBuffer t = Target();
    // With the origin at (10, 20) and a buffer of 100 x 50 this gives left -10, top -20, right 90,
    // bottom 30.
    return { -m_origin.x, -m_origin.y, t.width - m_origin.x, t.height - m_origin.y };
}

POINT CDeviceContext::ToTarget(int x, int y) const
{
    // Worked in 64 bits and kept within a billion pixels, so no caller's coordinates can
    // overflow what the drawing code adds to them.
    const DcState& s = m_state;
    int64_t dx = int64_t(x) - s.windowOrg.x, dy = int64_t(y) - s.windowOrg.y;
    if (s.mapMode != MM_TEXT) {
        // Multiplying first keeps the precision. With window origin 10, extents 100 to 200 and
        // viewport origin 5, x = 60 becomes 50, then 100, then 105 before the surface origin is
        // added. A zero window extent divides by 1.
        dx = dx * s.viewportExt.cx / (s.windowExt.cx ? s.windowExt.cx : 1);
        dy = dy * s.viewportExt.cy / (s.windowExt.cy ? s.windowExt.cy : 1);
    }
    constexpr int64_t kLimit = 1 << 30;
    return {
        static_cast<LONG>(std::clamp<int64_t>(dx + s.viewportOrg.x + m_origin.x, -kLimit, kLimit)),
        static_cast<LONG>(std::clamp<int64_t>(dy + s.viewportOrg.y + m_origin.y, -kLimit, kLimit))
    };
}

// Undoes ToTarget's steps in reverse. MulDiv rounds to nearest where ToTarget truncates, so a
// round trip in a scaled mode need not return the exact starting point.
POINT CDeviceContext::ToLogical(POINT t) const
{
    const DcState& s = m_state;
    const int dx = t.x - m_origin.x - s.viewportOrg.x;
    const int dy = t.y - m_origin.y - s.viewportOrg.y;
    if (s.mapMode == MM_TEXT)
        return { dx + s.windowOrg.x, dy + s.windowOrg.y };
    return { MulDiv(dx, s.windowExt.cx, s.viewportExt.cx) + s.windowOrg.x,
        MulDiv(dy, s.windowExt.cy, s.viewportExt.cy) + s.windowOrg.y };
}

// A length takes no origins, only the ratio of the extents. Extents of opposite sign turn a
// positive length negative.
int CDeviceContext::ScaleX(int length) const
{
    return m_state.mapMode == MM_TEXT
        ? length
        : MulDiv(length, m_state.viewportExt.cx, m_state.windowExt.cx);
}

int CDeviceContext::ScaleY(int length) const
{
    return m_state.mapMode == MM_TEXT
        ? length
        : MulDiv(length, m_state.viewportExt.cy, m_state.windowExt.cy);
}

// The reference is to the cached region, which is rebuilt in place after a change, so its contents
// do not outlast the next change of clip, surface or bitmap.
const CRegion& CDeviceContext::Clip()
{
    if (m_clipValid)
        return m_clip;
    RECT bounds = DeviceBounds();
    bounds = { bounds.left + m_origin.x, bounds.top + m_origin.y, bounds.right + m_origin.x,
        bounds.bottom + m_origin.y };
    m_clip.SetRect(bounds);
    if (m_surfaceClip)
        m_clip.Combine(m_clip, *m_surfaceClip, RGN_AND);
    if (m_state.clip) {
        thread_local CRegion selected;
        selected.Assign(*m_state.clip);
        // The selected clip is in device coordinates and must be shifted; the surface clip above
        // is already in target coordinates.
        selected.Offset(m_origin.x, m_origin.y);
        m_clip.Combine(m_clip, selected, RGN_AND);
    }
    m_clipValid = true;
    return m_clip;
}

CRegion CDeviceContext::DeviceClipOrBounds() const
{
    CRegion r;
    if (m_state.clip)
        r.Assign(*m_state.clip);
    else
        r.SetRect(DeviceBounds());
    return r;
}

void CDeviceContext::SetDeviceClip(const CRegion* clip)
{
    if (clip) {
        const auto rects = clip->Rects();
        m_state.clip.emplace(rects.begin(), rects.end());
    } else {
        m_state.clip.reset();
    }
    m_clipValid = false;
    PrintClipChanged();
}

// The printer is given the clip directly, so each change of the selected clip has to be passed on
// here. Null lifts the clip.
void CDeviceContext::PrintClipChanged()
{
    if (!m_printer)
        return;
    if (!m_state.clip) {
        m_printer->SetClip(nullptr);
        return;
    }
    CRegion r;
    r.Assign(*m_state.clip);
    m_printer->SetClip(&r);
}

CPalette* CDeviceContext::SelectedPalette() const
{
    return Lookup<CPalette>(m_state.palette, ObjectKind::Palette);
}
CPen* CDeviceContext::SelectedPen() const
{
    return Lookup<CPen>(m_state.pen, ObjectKind::Pen);
}
CBrush* CDeviceContext::SelectedBrush() const
{
    return Lookup<CBrush>(m_state.brush, ObjectKind::Brush);
}
CFont* CDeviceContext::SelectedFont() const
{
    return Lookup<CFont>(m_state.font, ObjectKind::Font);
}

} // namespace platform::gdi

namespace platform::gdi {

namespace {

uint32_t ToPixel32(COLORREF rgb)
{
    // COLORREF has red in the low byte, the pixel has blue there: 0x00332211 becomes 0x00112233.
    return (static_cast<uint32_t>(GetRValue(rgb)) << 16) | (GetGValue(rgb) << 8) | GetBValue(rgb);
}

bool SameColour(const RGBQUAD& q, const PALETTEENTRY& e)
{
    return q.rgbRed == e.peRed && q.rgbGreen == e.peGreen && q.rgbBlue == e.peBlue;
}

COLORREF EntryRgb(const PALETTEENTRY& e)
{
    return RGB(e.peRed, e.peGreen, e.peBlue);
}

} // namespace

COLORREF CDeviceContext::RgbFor(COLORREF colour) const
{
    // A high byte of 1 marks a palette index: 0x01000005 means entry 5. An index past the
    // palette's end gives black. Other colours just lose their high byte.
    if ((colour >> 24) == 0x01) {
        const CPalette* palette = SelectedPalette();
        const UINT index = colour & 0xFFFF;
        if (palette && index < palette->Entries().size())
            return EntryRgb(palette->Entries()[index]);
        return RGB(0, 0, 0);
    }
    return colour & 0xFFFFFF;
}

uint32_t CDeviceContext::PixelFor(COLORREF colour) const
{
    const PixelBuffer target = Target();
    if (target.bitCount != 8 || !target.colours)
        return ToPixel32(RgbFor(colour));
    const CPalette* palette = SelectedPalette();
    const BYTE flag = static_cast<BYTE>(colour >> 24);
    if (palette && (flag == 0x01 || flag == 0x02)) {
        // Palette-relative colours name a palette entry; that entry's index is the pixel when
        // the bitmap's colour table agrees with the palette there, as it does for pictures
        // made from the program palette.
        const auto& entries = palette->Entries();
        const UINT index = flag == 0x01 ? (colour & 0xFFFF) : palette->Nearest(colour);
        if (index < entries.size()) {
            // Index 5 stays 5 only if both tables hold the same colour there; otherwise, and for
            // indices above 255, the nearest table colour is used.
            if (index < 256 && SameColour(target.colours[index], entries[index]))
                return index;
            return static_cast<uint32_t>(
                NearestColour(target.colours, 256, EntryRgb(entries[index])));
        }
    }
    return static_cast<uint32_t>(NearestColour(target.colours, 256, colour & 0xFFFFFF));
}

COLORREF CDeviceContext::RgbOfPixel(uint32_t pixel) const
{
    const PixelBuffer target = Target();
    if (target.bitCount == 8 && target.colours) {
        const RGBQUAD& q = target.colours[pixel & 0xFF];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

Ink CDeviceContext::PenInk() const
{
    Ink ink;
    const CPen* pen = SelectedPen();
    ink.pixel = PixelFor(pen ? pen->Log().lopnColor : RGB(0, 0, 0));
    ink.rop2 = m_state.rop2;
    return ink;
}

bool CDeviceContext::BrushInk(const CBrush* brush, Ink& ink) const
{
    static const uint8_t kHatches[6][8]
        = { { 0, 0, 0, 0, 0xFF, 0, 0, 0 }, { 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08 },
              { 0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01 },
              { 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80 },
              { 0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08 },
              { 0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81 } };
    // Null and hollow brushes return false with the ink untouched, so callers must check the
    // result before painting.
    if (!brush || brush->IsNull())
        return false;
    const LOGBRUSH& log = brush->Log();
    ink.kind = Ink::Kind::Solid;
    ink.pixel = PixelFor(log.lbColor);
    if (log.lbStyle == BS_HATCHED) {
        ink.kind = Ink::Kind::Hatch;
        // The hatch number picks a row of the table; numbers outside it fall back to row 0.
        const size_t hatch = log.lbHatch < 6 ? log.lbHatch : 0;
        std::copy_n(kHatches[hatch], 8, ink.hatch);
        ink.back = PixelFor(m_state.bkColour);
        ink.opaqueBack = m_state.bkMode == OPAQUE;
    } else if (log.lbStyle == BS_PATTERN) {
        ink.kind = Ink::Kind::Tile;
        // The caller's ink may hold an earlier tile. Colours are converted on each call because
        // pixel values depend on the current target, so one brush serves both 8-bit and 32-bit
        // pictures.
        ink.tile.clear();
        for (COLORREF c : brush->Tile())
            ink.tile.push_back(PixelFor(c));
        ink.tileWidth = brush->TileWidth();
        ink.tileHeight = brush->TileHeight();
        if (ink.tile.empty())
            return false;
    }
    return true;
}

} // namespace platform::gdi
