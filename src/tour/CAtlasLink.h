#pragma once

// The running atlas as the tour reaches it: its main window, found by its title among the
// user's programs, and the module message's view and media codes.

#include "platform/WinUser.h"
#include "tour/TourStop.h"

namespace tour {

class CAtlasLink {
public:
    // The main window's title (string 12004 of the atlas's resources).
    static constexpr const char* kAtlasTitle = "The KESTREL Interactive World Atlas";

    // Finds the atlas; false when it does not run.
    bool Connect();
    bool GetView(MapView& view);
    bool SetView(const MapView& view);
    bool ShowMedia(uint32_t markerCode);

private:
    // False when the atlas is gone or refused the request.
    bool Send(WPARAM code, LPARAM argument);

    HWND m_atlas = nullptr;
    UINT m_message = 0;
};

} // namespace tour
