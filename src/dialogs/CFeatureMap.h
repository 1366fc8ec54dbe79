#pragma once

// The map as the layer and colour dialogs see it: its layers and feature classes by their
// positions in the map's lists, each class's visibility and colours, the sea, and a redraw.
// The map view answers it; the dialogs know nothing more of the map.

#include "framework/CString.h"

class CFeatureMap {
public:
    virtual ~CFeatureMap() = default;

    virtual int GetLayerCount() const = 0;
    virtual int GetLayerId(int index) const = 0;
    virtual CString GetLayerName(int index) const = 0;
    virtual int GetObjectCount() const = 0;
    virtual int GetObjectLayer(int index) const = 0;
    virtual CString GetObjectName(int index) const = 0;
    virtual int GetObjectVisible(int index) const = 0;
    virtual void SetObjectVisible(int index, int value) = 0;
    virtual COLORREF GetObjectFillColour(int index) const = 0;
    virtual COLORREF GetObjectLineColour(int index) const = 0;
    virtual void SetObjectFillColour(int index, COLORREF colour) = 0;
    virtual void SetObjectLineColour(int index, COLORREF colour) = 0;
    virtual COLORREF GetDefaultFillColour(int index) const = 0;
    virtual COLORREF GetDefaultLineColour(int index) const = 0;
    virtual COLORREF GetBackground() const = 0;
    virtual void SetBackground(COLORREF colour) = 0;
    // Draws the map again with what has changed; quiet shows it only once it is finished.
    virtual void RefreshMap(BOOL quiet) = 0;
};
