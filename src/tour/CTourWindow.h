#pragma once

// The tour's small window: the current stop's caption, where it is in the tour, and Next and
// Stop. Each stop is reached by a short flight of the atlas's map and then opens the place's
// material; Enter or the right arrow is Next, Esc is Stop. The window goes, and the tour ends,
// when the user stops it or the atlas is no longer there.

#include "framework/CButton.h"
#include "framework/CFrameWnd.h"
#include "framework/CStatic.h"
#include "tour/CAtlasLink.h"
#include "tour/CTourStops.h"

#include <vector>

class CTourWindow : public CFrameWnd {
public:
    static constexpr int kClientWidth = 320;
    static constexpr int kClientHeight = 104;
    static constexpr UINT kFlightStepMs = 60;
    static constexpr int kFlightSteps = 8;

    CTourWindow(tour::CTourStops stops, tour::CAtlasLink atlas);

    // Makes the window, shows it and flies to the first stop.
    BOOL Start();
    size_t CurrentStop() const { return m_current; }
    BOOL Flying() const { return m_step < m_flight.size(); }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnTimer(UINT_PTR id);
    void OnNext();
    void OnStop();
    DECLARE_MESSAGE_MAP()

private:
    void GoTo(size_t index);
    void Arrived();
    void Ended();

    tour::CTourStops m_stops;
    tour::CAtlasLink m_atlas;
    CStatic m_caption;
    CStatic m_counter;
    CButton m_next;
    CButton m_stop;
    size_t m_current = 0;
    std::vector<tour::MapView> m_flight;
    size_t m_step = 0;
};
