#pragma once

// The vector map engine's operations: sessions, map windows (views) and map data files. A view
// draws into the device context it is given (or its own window) in steps driven by the message
// loop, and reports them through its drawing callback: 0 when a redraw begins, 4 with the
// rectangle each time a part of the picture is ready, 5 when it has ended.
//
// Colours handed in may be plain RGB or palette-relative (0x02 in the top byte); the engine
// hands out plain RGB, 0 meaning none. Every operation accepts null handles, and handles that
// were closed or stand for something else, and then does nothing, returning 0, FALSE or an
// empty result.
//
// Symbols: for each symbol it draws, a view first asks its symbol callback with the top-left
// corner of the symbol's cell (16 x 16, or the strip's height) centred on the place; when the
// callback does not draw it, the view takes the cell from the strip of vmSetSymbolBitmap, else
// the character 'A' + index of the font of vmSetSymbolFont, else a dot in the class's colours.
// Hit tests and object rectangles answer for what the last drawing put on the screen.

#include "platform/Win32Types.h"

struct VMSESSION__;
struct VMVIEW__;
struct VMMAP__;
using HVMSESSION = VMSESSION__*;
using HVMVIEW = VMVIEW__*;
using HVMMAP = VMMAP__*;

using VMDRAWNOTIFY = void (*)(HVMVIEW view, int code, int left, int top, int right, int bottom);
// (view, class, left, top, symbol index) -> non-zero when the caller drew the symbol itself
// at that top-left corner.
using VMSYMBOLNOTIFY = int (*)(HVMVIEW view, int cls, int x, int y, int symbol);

// What vmPrintMapEx prints above and below the map. size is sizeof(VMPRINTBLOCK) as the
// caller knew it: 12 on the engine's original platform, where the texts were 32-bit pointers.
struct VMPRINTBLOCK {
    DWORD size;
    LPCSTR heading;
    LPCSTR footnote;
};

// Drawing notification codes.
constexpr int VMN_BEGIN = 0;
constexpr int VMN_PART = 4;
constexpr int VMN_END = 5;

// vmSetWindowOption bits: what a view draws besides areas and lines (both by default).
constexpr int VMO_SYMBOLS = 1;
constexpr int VMO_LABELS = 2;

// Legend styles.
constexpr int VML_AREA = 0;
constexpr int VML_LINE = 1;
constexpr int VML_SYMBOL = 2;
constexpr int VML_TEXT = 3;

HVMSESSION vmOpenSession(LPCSTR client);
void vmCloseSession(HVMSESSION session);

HVMVIEW vmCreateMapWindow(HVMSESSION session, HWND parent, const RECT* rect, DWORD style);
void vmDestroyMapWindow(HVMVIEW view);
HWND vmGetWindowHandle(HVMVIEW view);
BOOL vmSetWindowOption(HVMVIEW view, int option);
BOOL vmSetWindowDrawNotify(HVMVIEW view, VMDRAWNOTIFY notify);
BOOL vmSetWindowSymbolNotify(HVMVIEW view, VMSYMBOLNOTIFY notify);
BOOL vmSetWindowDC(HVMVIEW view, HDC dc);
BOOL vmSetWindowPalette(HVMVIEW view, HPALETTE palette);
BOOL vmSetWindowBackground(HVMVIEW view, COLORREF colour);
COLORREF vmGetWindowBackground(HVMVIEW view);

HVMMAP vmOpenMap(HVMSESSION session, LPCSTR path);
void vmCloseMap(HVMMAP map);
BOOL vmSetWindowMap(HVMVIEW view, HVMMAP map);

BOOL vmGetView(HVMVIEW view, double* lon, double* lat, double* extent, DWORD* mode);
BOOL vmSetView(HVMVIEW view, double lon, double lat, double extent, DWORD mode);
BOOL vmGetViewBounds(HVMVIEW view, double* west, double* north, double* east, double* south);
BOOL vmPointToLonLat(HVMVIEW view, int x, int y, double* lon, double* lat);
POINT vmLonLatToPoint(HVMVIEW view, double lon, double lat);
BOOL vmHitTest(HVMVIEW view, POINT point, DWORD* code);
BOOL vmGetObjectRect(HVMVIEW view, RECT* rect, DWORD code);
BOOL vmIsDrawing(HVMVIEW view);
BOOL vmStopDrawing(HVMVIEW view);

int vmPrintMap(HDC dc, HVMVIEW view);
int vmPrintMapEx(HDC dc, HVMVIEW view, int reserved, const VMPRINTBLOCK* block);

BOOL vmSetSymbolFont(HVMVIEW view, LPCSTR face);
BOOL vmSetSymbolBitmap(HVMVIEW view, LPCSTR path, int reserved, int count);

int vmGetZoomLevel(HVMMAP map);
int vmGetZoomLevelCount(HVMMAP map);
double vmGetZoomLevelExtent(HVMMAP map, int level);

WORD vmGetLayerCount(HVMMAP map, int reserved);
WORD vmGetLayer(HVMMAP map, int reserved, int number);
WORD vmGetLayerNameLength(HVMMAP map, WORD layer);
BOOL vmGetLayerName(HVMMAP map, WORD layer, LPSTR buffer, int size);

WORD vmGetObjectCount(HVMMAP map);
BOOL vmIsObjectListed(HVMMAP map, int cls);
WORD vmGetObjectLayer(HVMMAP map, int cls);
WORD vmGetObjectNameLength(HVMMAP map, int cls);
BOOL vmGetObjectName(HVMMAP map, int cls, LPSTR buffer, int size);
COLORREF vmGetObjectFillColour(HVMMAP map, int cls);
COLORREF vmGetObjectLineColour(HVMMAP map, int cls);
void vmSetObjectFillColour(HVMMAP map, int cls, COLORREF colour);
void vmSetObjectLineColour(HVMMAP map, int cls, COLORREF colour);
int vmGetObjectVisible(HVMMAP map, int cls);
void vmSetObjectVisible(HVMMAP map, int cls, int visible);

int vmGetLegendCount(HVMVIEW view);
int vmGetLegendObject(HVMVIEW view, int entry);
int vmGetLegendStyle(HVMVIEW view, int cls);
