#pragma once

// The map window: a child window showing the vector map through the engine. It owns the engine
// block, opens the map data file, keeps the view and offers the map's coordinate model
// (pixels and degrees, zoom levels, bounds, hit tests, printing) and the basic gestures:
// double-click zoom and drag-to-pan. The map view of the program derives from it.

#include "framework/CWnd.h"
#include "map/CMapEngineBlock.h"

#include <memory>

class CAtlasBox : public CWnd {
public:
    // Window style bits read by this class (the low bits mean nothing to the window system).
    static constexpr DWORD kStyleTransparent = 0x1;
    static constexpr DWORD kStyleZoomByDoubleClick = 0x2;
    static constexpr DWORD kStyleDragToPan = 0x4;

    // The view cannot pan past these.
    static constexpr double kNorthLimit = 89.999;
    static constexpr double kSouthLimit = -89.999;
    static constexpr double kEastLimit = 179.999;
    static constexpr double kWestLimit = -179.999;

    CAtlasBox();
    ~CAtlasBox() override;

    static void NormaliseLonLat(double* lon, double* lat);

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void OpenMap(LPCSTR path);
    void SetPalette(HPALETTE palette);
    void SetBackground(COLORREF colour);
    COLORREF GetBackground() const;
    void SetDrawTarget(HDC dc);

    BOOL SetPosition(double lon, double lat, double extent);
    BOOL QueuePosition(double lon, double lat, double extent);
    BOOL GoToLevel(double lon, double lat, int level);
    BOOL GetPosition(double* lon, double* lat, double* extent) const;
    BOOL GetExtent(double* extent) const;
    int GetZoomLevel() const;
    int GetZoomLevelCount() const;
    double GetZoomLevelExtent(int level) const;
    BOOL PointToLonLat(int x, int y, double* lon, double* lat) const;
    CPoint LonLatToPoint(double lon, double lat) const;
    BOOL GetBounds(double* west, double* north, double* east, double* south) const;
    BOOL HitTest(double lon, double lat, DWORD* code) const;
    BOOL GetObjectRect(DWORD code, RECT* rect) const;
    BOOL SetSymbolBitmap(LPCSTR path, int count);
    BOOL SetSymbolFont(LPCSTR face);
    void SetViewMode(DWORD mode);
    void Redraw();
    BOOL IsDrawing() const;
    BOOL StopDrawing();
    int Print(HDC dc, LPCSTR heading, LPCSTR footnote);

    // The binding layer (by index into the lists of named layers and listed classes).
    int GetLayerCount() const { return m_engine->GetLayerCount(); }
    int GetLayerId(int index) const { return m_engine->GetLayerId(index); }
    CString GetLayerName(int index) const { return m_engine->GetLayerName(index); }
    int GetObjectCount() const { return m_engine->GetObjectCount(); }
    int GetObjectLayer(int index) const { return m_engine->GetObjectLayer(index); }
    CString GetObjectName(int index) const { return m_engine->GetObjectName(index); }
    COLORREF GetObjectFillColour(int i) const { return m_engine->GetObjectFillColour(i); }
    COLORREF GetObjectLineColour(int i) const { return m_engine->GetObjectLineColour(i); }
    void SetObjectFillColour(int i, COLORREF c) { m_engine->SetObjectFillColour(i, c); }
    void SetObjectLineColour(int i, COLORREF c) { m_engine->SetObjectLineColour(i, c); }
    COLORREF GetDefaultFillColour(int i) const { return m_engine->GetDefaultFillColour(i); }
    COLORREF GetDefaultLineColour(int i) const { return m_engine->GetDefaultLineColour(i); }
    int GetObjectVisible(int index) const { return m_engine->GetObjectVisible(index); }
    void SetObjectVisible(int index, int value) { m_engine->SetObjectVisible(index, value); }
    int GetLegendCount() const { return m_engine->GetLegendCount(); }
    int GetLegendStyle(int entry) const { return m_engine->GetLegendStyle(entry); }
    CString GetLegendName(int entry) const { return m_engine->GetLegendName(entry); }
    COLORREF GetLegendFillColour(int e) const { return m_engine->GetLegendFillColour(e); }
    COLORREF GetLegendLineColour(int e) const { return m_engine->GetLegendLineColour(e); }

    // Overridden by the map view.
    virtual void ShowPlaceMedia(DWORD code);
    virtual void OnDrawNotify(int code, int left, int top, int right, int bottom);
    virtual int OnSymbolNotify(int a, int x, int y, int symbol);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    bool IsReady() const { return m_engine && m_engine->IsReady(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    int OnCreate(LPCREATESTRUCT cs);
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDblClk(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    // Anchors a drag at the point when the window pans by dragging; any level.
    void BeginDrag(CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    static void CALLBACK DrawCallback(HVMVIEW view, int code, int l, int t, int r, int b);
    static int CALLBACK SymbolCallback(HVMVIEW view, int a, int x, int y, int symbol);
    static CAtlasBox* FromEngineView(HVMVIEW view);
    void KeepOffThePoles(double latitude0, double ratio, double& lat) const;
    CPoint ZoomCentre(CPoint point, double ratio) const;
    CPoint DragCentre(CPoint point) const;

    std::unique_ptr<CMapEngineBlock> m_engine;
    int m_width = 0;
    int m_height = 0;
    bool m_zoomByDoubleClick = false;
    bool m_dragToPan = false;
    bool m_dragging = false;
    CPoint m_dragStart;
    bool m_pending = false;
    double m_pendingLon = 0, m_pendingLat = 0, m_pendingExtent = 0;
};
