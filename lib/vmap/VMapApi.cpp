// The engine's operations: thin, null-safe entry points over sessions, views and maps.

#include "platform/WinBase.h"
#include "vmap/CMapPrinter.h"
#include "vmap/CVmMap.h"
#include "vmap/CVmView.h"
#include "vmap/VMap.h"

#include <cmath>
#include <cstring>
#include <string>

struct VMSESSION__ {
    std::string client;
};

namespace {

using vmap::CVmMap;
using vmap::CVmView;

CVmView* View(HVMVIEW view)
{
    return reinterpret_cast<CVmView*>(view);
}
CVmMap* Map(HVMMAP map)
{
    return reinterpret_cast<CVmMap*>(map);
}

// Plain RGB from a plain or palette-relative colour. Black stays a colour: 0 would mean none.
uint32_t EngineColour(COLORREF colour)
{
    uint32_t rgb = colour & 0xffffff;
    return rgb == 0 && colour != 0 ? 0x010101 : rgb;
}

BOOL CopyName(std::string_view name, LPSTR buffer, int size)
{
    if (!buffer || size <= 0 || name.size() >= static_cast<size_t>(size))
        return FALSE;
    std::memcpy(buffer, name.data(), name.size());
    buffer[name.size()] = 0;
    return TRUE;
}

const vmap::ClassRecord* ClassOf(HVMMAP map, int cls)
{
    return Map(map) && Map(map)->ValidClass(cls) ? &Map(map)->File().Classes()[cls] : nullptr;
}

} // namespace

HVMSESSION vmOpenSession(LPCSTR client)
{
    return new VMSESSION__ { client ? client : "" };
}
void vmCloseSession(HVMSESSION session)
{
    delete session;
}

HVMVIEW vmCreateMapWindow(HVMSESSION session, HWND parent, const RECT* rect, DWORD style)
{
    if (!session || !rect)
        return nullptr;
    CVmView* view = CVmView::Create(parent, *rect, style);
    return view ? view->Handle() : nullptr;
}

void vmDestroyMapWindow(HVMVIEW view)
{
    delete View(view);
}
HWND vmGetWindowHandle(HVMVIEW view)
{
    return view ? View(view)->Window() : nullptr;
}

BOOL vmSetWindowOption(HVMVIEW view, int option)
{
    if (!view)
        return FALSE;
    View(view)->SetOption(option);
    return TRUE;
}

BOOL vmSetWindowDrawNotify(HVMVIEW view, VMDRAWNOTIFY notify)
{
    if (!view)
        return FALSE;
    View(view)->SetDrawNotify(notify);
    return TRUE;
}

BOOL vmSetWindowSymbolNotify(HVMVIEW view, VMSYMBOLNOTIFY notify)
{
    if (!view)
        return FALSE;
    View(view)->SetSymbolNotify(notify);
    return TRUE;
}

BOOL vmSetWindowDC(HVMVIEW view, HDC dc)
{
    if (!view)
        return FALSE;
    View(view)->SetTargetDC(dc);
    return TRUE;
}

BOOL vmSetWindowPalette(HVMVIEW view, HPALETTE palette)
{
    if (!view)
        return FALSE;
    View(view)->SetPalette(palette);
    return TRUE;
}

BOOL vmSetWindowBackground(HVMVIEW view, COLORREF colour)
{
    if (!view)
        return FALSE;
    View(view)->SetBackground(EngineColour(colour));
    return TRUE;
}

COLORREF vmGetWindowBackground(HVMVIEW view)
{
    return view ? View(view)->Background() : 0;
}

HVMMAP vmOpenMap(HVMSESSION session, LPCSTR path)
{
    if (!session || !path)
        return nullptr;
    auto* map = new CVmMap;
    // Callers name files the Windows way ("map\\world.map"), as the platform's file functions take
    // them.
    if (!map->Open(platform::ResolvePath(path))) {
        delete map;
        return nullptr;
    }
    return reinterpret_cast<HVMMAP>(map);
}

void vmCloseMap(HVMMAP map)
{
    delete Map(map);
}

BOOL vmSetWindowMap(HVMVIEW view, HVMMAP map)
{
    if (!view)
        return FALSE;
    View(view)->SetMap(Map(map));
    return TRUE;
}

BOOL vmGetView(HVMVIEW view, double* lon, double* lat, double* extent, DWORD* mode)
{
    return view && View(view)->GetView(lon, lat, extent, mode);
}

BOOL vmSetView(HVMVIEW view, double lon, double lat, double extent, DWORD mode)
{
    return view && View(view)->SetView(lon, lat, extent, mode);
}

BOOL vmGetViewBounds(HVMVIEW view, double* west, double* north, double* east, double* south)
{
    if (!view || !View(view)->Map())
        return FALSE;
    vmap::ViewBounds b = View(view)->Transform().Bounds();
    for (auto [out, value] : { std::pair { west, b.west }, std::pair { north, b.north },
             std::pair { east, b.east }, std::pair { south, b.south } })
        if (out)
            *out = value;
    return TRUE;
}

BOOL vmPointToLonLat(HVMVIEW view, int x, int y, double* lon, double* lat)
{
    if (!view || !View(view)->Map())
        return FALSE;
    vmap::LonLat at = View(view)->Transform().ToLonLat(x, y);
    if (lon)
        *lon = at.lon;
    if (lat)
        *lat = at.lat;
    return TRUE;
}

POINT vmLonLatToPoint(HVMVIEW view, double lon, double lat)
{
    if (!view || !View(view)->Map())
        return { 0, 0 };
    vmap::ScreenPoint p = View(view)->Transform().ToScreenNearest(lon, lat);
    return { static_cast<LONG>(std::floor(p.x + 0.5)), static_cast<LONG>(std::floor(p.y + 0.5)) };
}

BOOL vmHitTest(HVMVIEW view, POINT point, DWORD* code)
{
    DWORD found = 0;
    if (!view || !View(view)->HitTest(point, found))
        return FALSE;
    if (code)
        *code = found;
    return TRUE;
}

BOOL vmGetObjectRect(HVMVIEW view, RECT* rect, DWORD code)
{
    return view && rect && View(view)->ObjectRect(code, *rect);
}

BOOL vmIsDrawing(HVMVIEW view)
{
    return view && View(view)->IsDrawing();
}
BOOL vmStopDrawing(HVMVIEW view)
{
    return view && View(view)->StopDrawing();
}

BOOL vmSetSymbolFont(HVMVIEW view, LPCSTR face)
{
    return view && face && View(view)->SetSymbolFont(face);
}

BOOL vmSetSymbolBitmap(HVMVIEW view, LPCSTR path, int, int count)
{
    return view && path && View(view)->SetSymbolBitmap(platform::ResolvePath(path), count);
}

int vmGetZoomLevel(HVMMAP map)
{
    return map ? Map(map)->ZoomLevel() : 0;
}

int vmGetZoomLevelCount(HVMMAP map)
{
    return map ? static_cast<int>(Map(map)->File().Levels().size()) : 0;
}

double vmGetZoomLevelExtent(HVMMAP map, int level)
{
    if (!map || level < 0 || level >= vmGetZoomLevelCount(map))
        return 0.0;
    return Map(map)->File().Levels()[level].extent;
}

WORD vmGetLayerCount(HVMMAP map, int)
{
    return map ? static_cast<WORD>(Map(map)->File().Layers().size()) : 0;
}

WORD vmGetLayer(HVMMAP map, int, int number)
{
    return number >= 0 && number < vmGetLayerCount(map, 0) ? static_cast<WORD>(number) : 0xffff;
}

WORD vmGetLayerNameLength(HVMMAP map, WORD layer)
{
    return map ? static_cast<WORD>(Map(map)->LayerName(layer).size()) : 0;
}

BOOL vmGetLayerName(HVMMAP map, WORD layer, LPSTR buffer, int size)
{
    return map && layer < vmGetLayerCount(map, 0)
        && CopyName(Map(map)->LayerName(layer), buffer, size);
}

WORD vmGetObjectCount(HVMMAP map)
{
    return map ? static_cast<WORD>(Map(map)->Classes().size()) : 0;
}

BOOL vmIsObjectListed(HVMMAP map, int cls)
{
    const vmap::ClassRecord* c = ClassOf(map, cls);
    return c && c->listed;
}

WORD vmGetObjectLayer(HVMMAP map, int cls)
{
    const vmap::ClassRecord* c = ClassOf(map, cls);
    return c ? c->layer : 0;
}

WORD vmGetObjectNameLength(HVMMAP map, int cls)
{
    return map ? static_cast<WORD>(Map(map)->ClassName(cls).size()) : 0;
}

BOOL vmGetObjectName(HVMMAP map, int cls, LPSTR buffer, int size)
{
    return ClassOf(map, cls) && CopyName(Map(map)->ClassName(cls), buffer, size);
}

COLORREF vmGetObjectFillColour(HVMMAP map, int cls)
{
    return ClassOf(map, cls) ? Map(map)->Classes()[cls].fill : 0;
}

COLORREF vmGetObjectLineColour(HVMMAP map, int cls)
{
    return ClassOf(map, cls) ? Map(map)->Classes()[cls].line : 0;
}

void vmSetObjectFillColour(HVMMAP map, int cls, COLORREF colour)
{
    if (ClassOf(map, cls))
        Map(map)->Classes()[cls].fill = EngineColour(colour);
}

void vmSetObjectLineColour(HVMMAP map, int cls, COLORREF colour)
{
    if (ClassOf(map, cls))
        Map(map)->Classes()[cls].line = EngineColour(colour);
}

int vmGetObjectVisible(HVMMAP map, int cls)
{
    return ClassOf(map, cls) && Map(map)->Classes()[cls].visible ? 1 : 0;
}

void vmSetObjectVisible(HVMMAP map, int cls, int visible)
{
    if (ClassOf(map, cls))
        Map(map)->Classes()[cls].visible = visible != 0;
}

int vmGetLegendCount(HVMVIEW view)
{
    return view ? static_cast<int>(View(view)->Legend().size()) : 0;
}

int vmGetLegendObject(HVMVIEW view, int entry)
{
    if (!view || entry < 0 || entry >= vmGetLegendCount(view))
        return -1;
    return static_cast<int>(View(view)->Legend()[entry]);
}

int vmGetLegendStyle(HVMVIEW view, int cls)
{
    if (!view || !View(view)->Map() || !View(view)->Map()->ValidClass(cls))
        return -1;
    return View(view)->Map()->File().Classes()[cls].legendStyle;
}

int vmPrintMap(HDC dc, HVMVIEW view)
{
    return view ? vmap::CMapPrinter::Print(dc, *View(view), nullptr, nullptr) : 0;
}

int vmPrintMapEx(HDC dc, HVMVIEW view, int, const VMPRINTBLOCK* block)
{
    if (!view)
        return 0;
    const char* heading = block ? block->heading : nullptr;
    const char* footnote = block ? block->footnote : nullptr;
    return vmap::CMapPrinter::Print(dc, *View(view), heading, footnote);
}
