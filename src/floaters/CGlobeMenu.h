#pragma once

// The compass: a picture menu with a turning globe that can appear in its middle. The globe
// spins on a timer, turns under the mouse when dragged, and a double click on it asks the
// program to move the map to the place under the cursor.

#include "controls/CDib.h"
#include "controls/CPictureMenu.h"

class CGlobeMenu : public CPictureMenu {
    DECLARE_DYNAMIC(CGlobeMenu)

public:
    // The spin shares its identifier with the picture menu's animation; the compass animates
    // no items, so the timer is the spin's.
    static constexpr UINT_PTR kSpinTimer = 1;
    static constexpr UINT kSpinPeriod = 100;

    CGlobeMenu() = default;
    ~CGlobeMenu() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetGlobeCommand(UINT id) { m_globeCommand = id; }
    void SetTransparentIndex(int index) { m_transparentIndex = index; }
    // A null path removes the globe; count 0 means every cell of the grid is a turning frame.
    void SetGlobe(LPCSTR path, int rows, int columns, int count);
    void DrawFrame(int n);
    void SetSpin(BOOL on);
    double GetGlobeLongitude() const;
    double GetGlobeLatitude() const;

    int CurrentFrame() const { return m_currentFrame; }
    int FrameCount() const { return m_frameCount; }
    bool IsSpinTimerRunning() const { return m_spinTimer != 0; }
    bool IsDragging() const { return m_dragging; }
    bool IsOnGlobe(CPoint point) const;
    double LongitudeAt(CPoint point) const;
    double LatitudeAt(CPoint point) const;

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    void OnTimer(UINT_PTR id);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CPoint Centre() const;
    int Radius() const { return m_frameWidth / 2; }
    double HorizontalAngle(CPoint point) const;
    void SpinStep();
    void TurnTo(CPoint point);
    void StopSpinTimer();

    CDib m_frames;
    UINT m_globeCommand = 0;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    int m_rows = 1;
    int m_columns = 1;
    int m_frameCount = 0;
    int m_currentFrame = 0;
    UINT_PTR m_spinTimer = 0;
    bool m_dragging = false;
    double m_grabLongitude = 0;
    CPoint m_lastPoint;
    int m_transparentIndex = 0;
    bool m_spinning = true;
};
