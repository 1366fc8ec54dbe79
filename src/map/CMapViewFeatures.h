#pragma once

// The map view as the layer and colour dialogs change it.

#include "dialogs/CFeatureMap.h"

class CWinGAtlasBox;

class CMapViewFeatures : public CFeatureMap {
public:
    explicit CMapViewFeatures(CWinGAtlasBox& view)
        : m_view(view)
    {
    }

    int GetLayerCount() const override;
    int GetLayerId(int index) const override;
    CString GetLayerName(int index) const override;
    int GetObjectCount() const override;
    int GetObjectLayer(int index) const override;
    CString GetObjectName(int index) const override;
    int GetObjectVisible(int index) const override;
    void SetObjectVisible(int index, int value) override;
    COLORREF GetObjectFillColour(int index) const override;
    COLORREF GetObjectLineColour(int index) const override;
    void SetObjectFillColour(int index, COLORREF colour) override;
    void SetObjectLineColour(int index, COLORREF colour) override;
    COLORREF GetDefaultFillColour(int index) const override;
    COLORREF GetDefaultLineColour(int index) const override;
    COLORREF GetBackground() const override;
    void SetBackground(COLORREF colour) override;
    void RefreshMap(BOOL quiet) override;

private:
    CWinGAtlasBox& m_view;
};
