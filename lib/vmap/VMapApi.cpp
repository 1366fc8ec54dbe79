// The engine's operations: thin entry points over sessions, views and maps. Every handle is
// looked up in the engines' handle table, so a null, closed or foreign one is answered like a
// null one, and every body runs guarded, so no exception reaches the caller.

#include "handles/CHandleTable.h"
#include "handles/Guarded.h"
#include "platform/WinBase.h"
#include "vmap/CMapPrinter.h"
#include "vmap/CVmMap.h"
#include "vmap/CVmView.h"
#include "vmap/VMap.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

using handles::CHandleTable;
using handles::Guarded;
using vmap::CVmMap;
using vmap::CVmView;

// A session holds nothing but the client's name. Its handle is what vmCreateMapWindow and
// vmOpenMap ask for before they make anything.
struct CSessionObject final : handles::CHandleObject {
    std::string client;
};

// The program's map windows call the engine from its one user-interface thread.
CHandleTable& Handles()
{
    // Built on the first call and shared by sessions, views and maps alike, so the type asked of
    // Get is what tells the three kinds of handle apart.
    static CHandleTable table(CHandleTable::Threads::One);
    return table;
}

// The pointer is borrowed: the table took ownership of the view in vmCreateMapWindow, so the
// pointer must not be kept past the call or used after the handle is removed. Null means there is
// no such view.
CVmView* View(HVMVIEW view)
{
    return Handles().Get<CVmView>(CHandleTable::FromPointer(view));
}
CVmMap* Map(HVMMAP map)
{
    return Handles().Get<CVmMap>(CHandleTable::FromPointer(map));
}
bool IsSession(HVMSESSION session)
{
    return Handles().Get<CSessionObject>(CHandleTable::FromPointer(session)) != nullptr;
}

// Runs `body` with the view behind the handle; `failure` when there is none (or it throws).
template <typename Result, typename Body> Result WithView(HVMVIEW view, Result failure, Body&& body)
{
    // The lookup runs inside the guard as well, so an exception from it ends in `failure` like one
    // from the body. Callers name Result explicitly where the failure value would deduce another
    // type, such as nullptr for an HWND or 0 for a WORD.
    return Guarded<Result>(failure, [&]() -> Result {
        CVmView* v = View(view);
        return v ? body(*v) : failure;
    });
}
template <typename Result, typename Body> Result WithMap(HVMMAP map, Result failure, Body&& body)
{
    return Guarded<Result>(failure, [&]() -> Result {
        CVmMap* m = Map(map);
        return m ? body(*m) : failure;
    });
}
// The same for a view that must show a map.
template <typename Result, typename Body>
Result WithMappedView(HVMVIEW view, Result failure, Body&& body)
{
    // Built on WithView, so a missing view and a view without a map give the same `failure`.
    // Bodies passed here may use v.Map() without testing it.
    return WithView(
        view, failure, [&](CVmView& v) -> Result { return v.Map() ? body(v) : failure; });
}

// Plain RGB from a plain or palette-relative colour. Black stays a colour: 0 would mean none.
uint32_t EngineColour(COLORREF colour)
{
    // The mask drops the top byte, so 0x020000FF becomes 0x0000FF. Palette-relative black,
    // 0x02000000, also masks to 0 and is moved to 0x010101, while a plain 0 stays 0 and keeps its
    // meaning of no colour.
    uint32_t rgb = colour & 0xffffff;
    return rgb == 0 && colour != 0 ? 0x010101 : rgb;
}

// Copies the whole name with its terminator or nothing at all: there is no truncation, and the
// buffer is untouched on FALSE. `size` counts the terminator, so a name of 4 characters fails with
// size 4 and fits with size 5.
BOOL CopyName(std::string_view name, LPSTR buffer, int size)
{
    if (!buffer || size <= 0 || name.size() >= static_cast<size_t>(size))
        return FALSE;
    std::memcpy(buffer, name.data(), name.size());
    buffer[name.size()] = 0;
    return TRUE;
}

// Runs `body` with the class record's changeable state; `failure` for an unknown class.
template <typename Result, typename Body>
Result WithClass(HVMMAP map, int cls, Result failure, Body&& body)
{
    // The class index is checked here once, which is why the bodies below index Classes()
    // directly. An accessor that takes a class number should go through this helper.
    return WithMap(map, failure,
        [&](CVmMap& m) -> Result { return m.ValidClass(cls) ? body(m, cls) : failure; });
}

} // namespace

HVMSESSION vmOpenSession(LPCSTR client)
{
    return Guarded<HVMSESSION>(nullptr, [client] {
        auto session = std::make_unique<CSessionObject>();
        // A null client is stored as an empty name, because a std::string cannot be assigned from
        // a null pointer.
        session->client = client ? client : "";
        return CHandleTable::ToPointer<HVMSESSION>(Handles().Add(std::move(session)));
    });
}
void vmCloseSession(HVMSESSION session)
{
    // Remove gets a bare handle value that carries no type. Checking the kind first keeps a view
    // or map handle passed here by mistake from being removed, and makes a second close do
    // nothing.
    if (IsSession(session))
        Handles().Remove(CHandleTable::FromPointer(session));
}

HVMVIEW vmCreateMapWindow(HVMSESSION session, HWND parent, const RECT* rect, DWORD style)
{
    return Guarded<HVMVIEW>(nullptr, [&]() -> HVMVIEW {
        // The rectangle is dereferenced for Create below, so null has to be refused here. The
        // parent is passed on as it came.
        if (!IsSession(session) || !rect)
            return nullptr;
        std::unique_ptr<CVmView> view = CVmView::Create(parent, *rect, style);
        if (!view)
            return nullptr;
        // The raw pointer is taken before the move empties `view`. The view can learn its handle
        // only after Add has produced it, and a null handle means the table did not keep the
        // object, so `created` must not be touched then.
        CVmView* created = view.get();
        const auto handle = CHandleTable::ToPointer<HVMVIEW>(Handles().Add(std::move(view)));
        if (handle)
            created->SetHandle(handle);
        return handle;
    });
}

void vmDestroyMapWindow(HVMVIEW view)
{
    // As with sessions, only a handle that really stands for a view is removed. Removing it gives
    // up the table's ownership of the view.
    if (View(view))
        Handles().Remove(CHandleTable::FromPointer(view));
}
HWND vmGetWindowHandle(HVMVIEW view)
{
    return WithView<HWND>(view, nullptr, [](CVmView& v) { return v.Window(); });
}

BOOL vmSetWindowOption(HVMVIEW view, int option)
{
    // The setters from here on return TRUE once the view was found. The value handed over is not
    // judged here, so TRUE says only that the view received it.
    return WithView<BOOL>(view, FALSE, [&](CVmView& v) {
        v.SetOption(option);
        return TRUE;
    });
}

BOOL vmSetWindowDrawNotify(HVMVIEW view, VMDRAWNOTIFY notify)
{
    return WithView<BOOL>(view, FALSE, [&](CVmView& v) {
        v.SetDrawNotify(notify);
        return TRUE;
    });
}

BOOL vmSetWindowSymbolNotify(HVMVIEW view, VMSYMBOLNOTIFY notify)
{
    return WithView<BOOL>(view, FALSE, [&](CVmView& v) {
        v.SetSymbolNotify(notify);
        return TRUE;
    });
}

BOOL vmSetWindowDC(HVMVIEW view, HDC dc)
{
    return WithView<BOOL>(view, FALSE, [&](CVmView& v) {
        v.SetTargetDC(dc);
        return TRUE;
    });
}

BOOL vmSetWindowPalette(HVMVIEW view, HPALETTE palette)
{
    return WithView<BOOL>(view, FALSE, [&](CVmView& v) {
        v.SetPalette(palette);
        return TRUE;
    });
}

BOOL vmSetWindowBackground(HVMVIEW view, COLORREF colour)
{
    return WithView<BOOL>(view, FALSE, [&](CVmView& v) {
        // The colour is normalised before it is stored, so vmGetWindowBackground hands back the
        // converted value: a palette-relative black set here reads back as 0x010101.
        v.SetBackground(EngineColour(colour));
        return TRUE;
    });
}

COLORREF vmGetWindowBackground(HVMVIEW view)
{
    // 0 is the answer both for a missing view and for a background of no colour, so a caller
    // cannot tell the two apart by the result.
    return WithView<COLORREF>(view, 0, [](CVmView& v) { return v.Background(); });
}

HVMMAP vmOpenMap(HVMSESSION session, LPCSTR path)
{
    return Guarded<HVMMAP>(nullptr, [&]() -> HVMMAP {
        if (!IsSession(session) || !path)
            return nullptr;
        auto map = std::make_unique<CVmMap>();
        // Callers name files the Windows way ("map\\world.map"), as the platform's file
        // functions take them.
        if (!map->Open(platform::ResolvePath(path)))
            return nullptr;
        return CHandleTable::ToPointer<HVMMAP>(Handles().Add(std::move(map)));
    });
}

void vmCloseMap(HVMMAP map)
{
    if (Map(map))
        Handles().Remove(CHandleTable::FromPointer(map));
}

// A null map takes the view's map away; a handle that is no map changes nothing.
BOOL vmSetWindowMap(HVMVIEW view, HVMMAP map)
{
    return WithView<BOOL>(view, FALSE, [&](CVmView& v) {
        // Map() gives null both for a null handle and for a wrong one, so the handle itself is
        // tested next to separate "take the map away" from "not a map".
        CVmMap* m = Map(map);
        if (map && !m)
            return FALSE;
        v.SetMap(m);
        return TRUE;
    });
}

BOOL vmGetView(HVMVIEW view, double* lon, double* lat, double* extent, DWORD* mode)
{
    return WithView<BOOL>(
        view, FALSE, [&](CVmView& v) { return v.GetView(lon, lat, extent, mode) ? TRUE : FALSE; });
}

BOOL vmSetView(HVMVIEW view, double lon, double lat, double extent, DWORD mode)
{
    return WithView<BOOL>(
        view, FALSE, [&](CVmView& v) { return v.SetView(lon, lat, extent, mode) ? TRUE : FALSE; });
}

BOOL vmGetViewBounds(HVMVIEW view, double* west, double* north, double* east, double* south)
{
    return WithMappedView<BOOL>(view, FALSE, [&](CVmView& v) {
        vmap::ViewBounds b = v.Transform().Bounds();
        // Each pair joins a caller's pointer with its value. The pairs are copied, but the pointer
        // inside still leads to the caller's variable, and a null pointer skips just that edge.
        for (auto [out, value] : { std::pair { west, b.west }, std::pair { north, b.north },
                 std::pair { east, b.east }, std::pair { south, b.south } })
            if (out)
                *out = value;
        return TRUE;
    });
}

BOOL vmPointToLonLat(HVMVIEW view, int x, int y, double* lon, double* lat)
{
    return WithMappedView<BOOL>(view, FALSE, [&](CVmView& v) {
        vmap::LonLat at = v.Transform().ToLonLat(x, y);
        if (lon)
            *lon = at.lon;
        if (lat)
            *lat = at.lat;
        return TRUE;
    });
}

POINT vmLonLatToPoint(HVMVIEW view, double lon, double lat)
{
    return WithMappedView<POINT>(view, POINT { 0, 0 }, [&](CVmView& v) {
        vmap::ScreenPoint p = v.Transform().ToScreenNearest(lon, lat);
        // Adding 0.5 and taking the floor rounds to the nearest pixel in the same direction on
        // both sides of zero: 2.5 gives 3 and -1.5 gives -1. A plain cast would cut towards zero
        // and shift points left of or above the origin. The failure value { 0, 0 } is also a
        // possible pixel.
        return POINT { static_cast<LONG>(std::floor(p.x + 0.5)),
            static_cast<LONG>(std::floor(p.y + 0.5)) };
    });
}

BOOL vmHitTest(HVMVIEW view, POINT point, DWORD* code)
{
    return WithView<BOOL>(view, FALSE, [&](CVmView& v) {
        // The result goes to a local first, so the caller's variable changes only on a hit. `code`
        // may be null when just the yes or no matters.
        DWORD found = 0;
        if (!v.HitTest(point, found))
            return FALSE;
        if (code)
            *code = found;
        return TRUE;
    });
}

BOOL vmGetObjectRect(HVMVIEW view, RECT* rect, DWORD code)
{
    return WithView<BOOL>(
        view, FALSE, [&](CVmView& v) { return rect && v.ObjectRect(code, *rect) ? TRUE : FALSE; });
}

BOOL vmIsDrawing(HVMVIEW view)
{
    return WithView<BOOL>(view, FALSE, [](CVmView& v) { return v.IsDrawing() ? TRUE : FALSE; });
}
BOOL vmStopDrawing(HVMVIEW view)
{
    return WithView<BOOL>(view, FALSE, [](CVmView& v) { return v.StopDrawing() ? TRUE : FALSE; });
}

BOOL vmSetSymbolFont(HVMVIEW view, LPCSTR face)
{
    return WithView<BOOL>(
        view, FALSE, [&](CVmView& v) { return face && v.SetSymbolFont(face) ? TRUE : FALSE; });
}

BOOL vmSetSymbolBitmap(HVMVIEW view, LPCSTR path, int, int count)
{
    return WithView<BOOL>(view, FALSE, [&](CVmView& v) {
        // The null test has to come first, because the path is resolved before the view sees it.
        // `count` is passed on unchecked.
        return path && v.SetSymbolBitmap(platform::ResolvePath(path), count) ? TRUE : FALSE;
    });
}

int vmGetZoomLevel(HVMMAP map)
{
    return WithMap(map, 0, [](CVmMap& m) { return m.ZoomLevel(); });
}

int vmGetZoomLevelCount(HVMMAP map)
{
    return WithMap(map, 0, [](CVmMap& m) { return static_cast<int>(m.File().Levels().size()); });
}

double vmGetZoomLevelExtent(HVMMAP map, int level)
{
    return WithMap(map, 0.0, [&](CVmMap& m) {
        const auto levels = m.File().Levels();
        // Levels are numbered from 0, so with 5 levels the valid numbers are 0 to 4. The sign is
        // tested before the cast to size_t, which would turn -1 into a huge number. Any other
        // level gives 0.0.
        return level >= 0 && static_cast<size_t>(level) < levels.size() ? levels[level].extent
                                                                        : 0.0;
    });
}

WORD vmGetLayerCount(HVMMAP map, int)
{
    return WithMap<WORD>(
        map, 0, [](CVmMap& m) { return static_cast<WORD>(m.File().Layers().size()); });
}

WORD vmGetLayer(HVMMAP map, int, int number)
{
    // Layer ids are simply the positions 0 to count - 1. A bad map has a count of 0, so every
    // number then gives 0xffff, which stands for no layer because 0 is a real one.
    return number >= 0 && number < vmGetLayerCount(map, 0) ? static_cast<WORD>(number) : 0xffff;
}

WORD vmGetLayerNameLength(HVMMAP map, WORD layer)
{
    // The length leaves out the terminator, so the buffer for vmGetLayerName needs one character
    // more than this.
    return WithMap<WORD>(
        map, 0, [&](CVmMap& m) { return static_cast<WORD>(m.LayerName(layer).size()); });
}

BOOL vmGetLayerName(HVMMAP map, WORD layer, LPSTR buffer, int size)
{
    return WithMap<BOOL>(map, FALSE, [&](CVmMap& m) {
        return layer < m.File().Layers().size() ? CopyName(m.LayerName(layer), buffer, size)
                                                : FALSE;
    });
}

WORD vmGetObjectCount(HVMMAP map)
{
    return WithMap<WORD>(map, 0, [](CVmMap& m) { return static_cast<WORD>(m.Classes().size()); });
}

BOOL vmIsObjectListed(HVMMAP map, int cls)
{
    return WithClass<BOOL>(map, cls, FALSE,
        [](CVmMap& m, int c) { return m.File().Classes()[c].listed ? TRUE : FALSE; });
}

WORD vmGetObjectLayer(HVMMAP map, int cls)
{
    // An unknown class gives 0, which is also the number of the first layer. Callers that need to
    // tell them apart must know the class is valid beforehand.
    return WithClass<WORD>(
        map, cls, 0, [](CVmMap& m, int c) { return m.File().Classes()[c].layer; });
}

WORD vmGetObjectNameLength(HVMMAP map, int cls)
{
    return WithClass<WORD>(
        map, cls, 0, [](CVmMap& m, int c) { return static_cast<WORD>(m.ClassName(c).size()); });
}

BOOL vmGetObjectName(HVMMAP map, int cls, LPSTR buffer, int size)
{
    return WithClass<BOOL>(
        map, cls, FALSE, [&](CVmMap& m, int c) { return CopyName(m.ClassName(c), buffer, size); });
}

COLORREF vmGetObjectFillColour(HVMMAP map, int cls)
{
    // Colours and visibility come from the map's own Classes(), which the setters change, while
    // the listed flag, the layer and the legend style are read from File().Classes().
    return WithClass<COLORREF>(map, cls, 0, [](CVmMap& m, int c) { return m.Classes()[c].fill; });
}

COLORREF vmGetObjectLineColour(HVMMAP map, int cls)
{
    return WithClass<COLORREF>(map, cls, 0, [](CVmMap& m, int c) { return m.Classes()[c].line; });
}

void vmSetObjectFillColour(HVMMAP map, int cls, COLORREF colour)
{
    // The setter has nothing to report, but the helper needs a result type, so a bool is returned
    // and dropped. An unknown class or map is therefore ignored silently.
    WithClass<bool>(map, cls, false, [&](CVmMap& m, int c) {
        m.Classes()[c].fill = EngineColour(colour);
        return true;
    });
}

void vmSetObjectLineColour(HVMMAP map, int cls, COLORREF colour)
{
    WithClass<bool>(map, cls, false, [&](CVmMap& m, int c) {
        m.Classes()[c].line = EngineColour(colour);
        return true;
    });
}

int vmGetObjectVisible(HVMMAP map, int cls)
{
    return WithClass(map, cls, 0, [](CVmMap& m, int c) { return m.Classes()[c].visible ? 1 : 0; });
}

void vmSetObjectVisible(HVMMAP map, int cls, int visible)
{
    WithClass<bool>(map, cls, false, [&](CVmMap& m, int c) {
        // Any non-zero value counts as visible, so setting 5 reads back as 1.
        m.Classes()[c].visible = visible != 0;
        return true;
    });
}

int vmGetLegendCount(HVMVIEW view)
{
    return WithView(view, 0, [](CVmView& v) { return static_cast<int>(v.Legend().size()); });
}

int vmGetLegendObject(HVMVIEW view, int entry)
{
    return WithView(view, -1, [&](CVmView& v) {
        const auto& legend = v.Legend();
        // Entries run from 0 to vmGetLegendCount - 1, and the result is a class number usable with
        // the vmGetObject functions. Failure is -1 because 0 can be a class.
        return entry >= 0 && static_cast<size_t>(entry) < legend.size()
            ? static_cast<int>(legend[entry])
            : -1;
    });
}

int vmGetLegendStyle(HVMVIEW view, int cls)
{
    // The class number is checked against the map the view shows, so a view without one gives -1,
    // a value outside the VML_ styles 0 to 3.
    return WithMappedView(view, -1, [&](CVmView& v) {
        return v.Map()->ValidClass(cls)
            ? static_cast<int>(v.Map()->File().Classes()[cls].legendStyle)
            : -1;
    });
}

int vmPrintMap(HDC dc, HVMVIEW view)
{
    // Prints with neither heading nor footnote, the same as vmPrintMapEx with a null block.
    return WithView(
        view, 0, [&](CVmView& v) { return vmap::CMapPrinter::Print(dc, v, nullptr, nullptr); });
}

int vmPrintMapEx(HDC dc, HVMVIEW view, int, const VMPRINTBLOCK* block)
{
    return WithView(view, 0, [&](CVmView& v) {
        const char* heading = block ? block->heading : nullptr;
        const char* footnote = block ? block->footnote : nullptr;
        return vmap::CMapPrinter::Print(dc, v, heading, footnote);
    });
}
