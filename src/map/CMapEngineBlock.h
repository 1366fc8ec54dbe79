#pragma once

// The engine handles one map window holds, and the binding layer over them: the lists of
// named layers and listed feature classes built when a map is opened, and the accessors by
// list index that the layer, colour and legend views use. An index outside a list is passed
// to the engine unchanged; every colour handed out is palette-relative.

#include "engines/VMap.h"
#include "framework/CDWordArray.h"
#include "framework/CString.h"
#include "framework/CWordArray.h"

class CMapEngineBlock {
public:
    HVMSESSION session = nullptr;
    HVMVIEW view = nullptr;
    HVMMAP map = nullptr;
    HDC drawTarget = nullptr;
    HPALETTE palette = nullptr;
    COLORREF background = 0;

    bool IsReady() const { return session && view && map; }
    // Empties the tables, then fills them from the open map (left empty without one).
    void RebuildTables();
    // Engine RGB as the program's colours: 0x02 in the top byte; 0 becomes palette black.
    static COLORREF PaletteRelative(COLORREF engine);

    int GetLayerCount() const;
    int GetLayerId(int index) const;
    CString GetLayerName(int index) const;
    int GetObjectCount() const;
    int GetObjectLayer(int index) const;
    CString GetObjectName(int index) const;
    COLORREF GetObjectFillColour(int index) const;
    COLORREF GetObjectLineColour(int index) const;
    void SetObjectFillColour(int index, COLORREF colour);
    void SetObjectLineColour(int index, COLORREF colour);
    COLORREF GetDefaultFillColour(int index) const;
    COLORREF GetDefaultLineColour(int index) const;
    int GetObjectVisible(int index) const;
    void SetObjectVisible(int index, int value);
    int GetLegendCount() const;
    int GetLegendStyle(int entry) const;
    CString GetLegendName(int entry) const;
    COLORREF GetLegendFillColour(int entry) const;
    COLORREF GetLegendLineColour(int entry) const;

private:
    int ClassAt(int index) const;
    CString ClassName(int cls) const;

    CWordArray m_layers; // engine layer numbers of the named layers
    CWordArray m_features; // engine class numbers of the listed classes
    CDWordArray m_defaultFill;
    CDWordArray m_defaultLine;
};
