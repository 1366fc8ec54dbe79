#pragma once

// The map view: the program's one map window. The engine draws into an 8-bit off-screen WinG
// buffer that painting copies to the screen; the view shows the title picture while the title
// sound plays, reacts to the engine's drawing notifications (shadows, busy sign, tool floaters),
// draws the place symbols itself, pans while the mouse is held in a band along an edge, and owns
// the four tool floaters.

#include "controls/CDib.h"
#include "floaters/CFloatLegend.h"
#include "floaters/CFloatLocator.h"
#include "floaters/CFloatPosition.h"
#include "floaters/CFloatScale.h"
#include "framework/CString.h"
#include "map/CAtlasBox.h"

class CAtlasDataBase;
class CCodeList;

class CWinGAtlasBox : public CAtlasBox {
public:
    // Pan directions, clockwise from north.
    enum Direction {
        kNorth = 0,
        kNorthEast,
        kEast,
        kSouthEast,
        kSouth,
        kSouthWest,
        kWest,
        kNorthWest
    };
    // Pan steps: a whole view, half of it, a quarter.
    enum Step { kWholeView = 0, kHalfView = 1, kQuarterView = 2 };
    // No edge band under a point.
    static constexpr int kNoBand = -1;
    static constexpr int kBandWidth = 16;
    static constexpr UINT kTitleTimer = 1;
    static constexpr UINT kTitleMilliseconds = 5000;
    static constexpr UINT kPanTimer = 2;
    static constexpr UINT kPanMilliseconds = 1000;
    static constexpr int kSymbolSize = 16;
    // The title sound is closed this long after the title gave way.
    static constexpr UINT kSoundTimer = 3;
    static constexpr UINT kSoundCloseMilliseconds = 50;

    CWinGAtlasBox();
    ~CWinGAtlasBox() override;

    void Pan(int direction, int step);
    BOOL AtPanLimit(int direction) const;
    void RefreshMap(BOOL quiet);
    // The band (a pan direction: north, east, south or west) a client point lies in, or kNoBand.
    int EdgeZone(int x, int y) const;

    void ShowScaleFloater();
    void ShowPositionFloater();
    void ShowLegendFloater();
    void ShowLocatorFloater();
    void HideScaleFloater();
    void HidePositionFloater();
    void HideLegendFloater();
    void HideLocatorFloater();
    // The position floater follows the mouse.
    void UpdatePositionFloater();

    void SetDatabase(CAtlasDataBase* database) { m_database = database; }
    void SetCountryList(CCodeList* list) { m_countryList = list; }
    void SetPinSymbols(LPCSTR path, int count);
    void SetMarkersVisible(BOOL visible);
    // The map to the default printer; nothing without one.
    void PrintView();

    BOOL IsTitleShown() const { return m_title.IsValid(); }
    void DismissTitle();
    const CDib& Buffer() const { return m_buffer; }
    BOOL IsAutoPanning() const { return m_autoPan; }

    CFloatScale& ScaleFloater() { return m_scaleFloater; }
    CFloatPosition& PositionFloater() { return m_positionFloater; }
    CFloatLegend& LegendFloater() { return m_legendFloater; }
    CFloatLocator& LocatorFloater() { return m_locatorFloater; }

    void OnDrawNotify(int code, int left, int top, int right, int bottom) override;
    int OnSymbolNotify(int a, int x, int y, int symbol) override;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnDestroy();
    void OnTimer(UINT_PTR id);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDblClk(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT character, UINT repeat, UINT flags);
    LRESULT OnMciNotify(WPARAM flags, LPARAM device);
    DECLARE_MESSAGE_MAP()

private:
    enum CursorKind {
        kPronunciationCursor,
        kMarkerCursor,
        kNorthCursor,
        kSouthCursor,
        kEastCursor,
        kWestCursor,
        kArrowCursor,
        kCursorCount
    };

    void StartTitle();
    void CloseTitleSound();
    void MakeBuffer();
    void DropBuffer();
    void SetColourTable();
    BOOL CanPanFromBand(int band) const;
    BOOL AtWholeWorld() const;
    void SetBusySign(bool on);
    void UpdateFloaters();
    void UpdateLocatorFloater();
    void UpdateScaleFloater();
    void RefreshLegendFloater();
    BOOL ShowFloater(CFloater& floater, UINT command, DWORD style, LPCSTR picture);
    static void HideFloater(CFloater& floater);
    void SetBandCursor(CPoint point);

    CFloatScale m_scaleFloater;
    CFloatPosition m_positionFloater;
    CFloatLegend m_legendFloater;
    CFloatLocator m_locatorFloater;
    int m_bufferWidth = 0;
    int m_bufferHeight = 0;
    CDib m_pinSymbols;
    int m_pinSymbolCount = 0;
    HDC m_bufferDC = nullptr;
    HBITMAP m_bufferBitmap = nullptr;
    HGDIOBJ m_previousBitmap = nullptr;
    CDib m_buffer;
    bool m_quietRedraw = false;
    CDib m_title;
    CString m_titleSound;
    UINT_PTR m_titleTimer = 0;
    bool m_autoPan = false;
    int m_autoPanDirection = kNorth;
    int m_autoPanStep = kHalfView;
    UINT_PTR m_autoPanTimer = 0;
    HCURSOR m_cursors[kCursorCount] {};
    CAtlasDataBase* m_database = nullptr;
    CCodeList* m_countryList = nullptr;
};
