#include "map/CMapViewFeatures.h"

#include "map/CWinGAtlasBox.h"
#include "map/WindowExists.h"

int CMapViewFeatures::GetLayerCount() const
{
    return m_view.GetLayerCount();
}

int CMapViewFeatures::GetLayerId(int index) const
{
    return m_view.GetLayerId(index);
}

CString CMapViewFeatures::GetLayerName(int index) const
{
    return m_view.GetLayerName(index);
}

int CMapViewFeatures::GetObjectCount() const
{
    return m_view.GetObjectCount();
}

int CMapViewFeatures::GetObjectLayer(int index) const
{
    return m_view.GetObjectLayer(index);
}

CString CMapViewFeatures::GetObjectName(int index) const
{
    return m_view.GetObjectName(index);
}

int CMapViewFeatures::GetObjectVisible(int index) const
{
    return m_view.GetObjectVisible(index);
}

void CMapViewFeatures::SetObjectVisible(int index, int value)
{
    m_view.SetObjectVisible(index, value);
}

COLORREF CMapViewFeatures::GetObjectFillColour(int index) const
{
    return m_view.GetObjectFillColour(index);
}

COLORREF CMapViewFeatures::GetObjectLineColour(int index) const
{
    return m_view.GetObjectLineColour(index);
}

void CMapViewFeatures::SetObjectFillColour(int index, COLORREF colour)
{
    m_view.SetObjectFillColour(index, colour);
}

void CMapViewFeatures::SetObjectLineColour(int index, COLORREF colour)
{
    m_view.SetObjectLineColour(index, colour);
}

COLORREF CMapViewFeatures::GetDefaultFillColour(int index) const
{
    return m_view.GetDefaultFillColour(index);
}

COLORREF CMapViewFeatures::GetDefaultLineColour(int index) const
{
    return m_view.GetDefaultLineColour(index);
}

COLORREF CMapViewFeatures::GetBackground() const
{
    return m_view.GetBackground();
}

void CMapViewFeatures::SetBackground(COLORREF colour)
{
    m_view.SetBackground(colour);
}

void CMapViewFeatures::RefreshMap(BOOL quiet)
{
    if (map::Exists(m_view))
        m_view.RefreshMap(quiet);
}
