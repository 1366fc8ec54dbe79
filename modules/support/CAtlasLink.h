#pragma once

// A module's side of the protocol: the main window it was given and the registered message,
// with the operations as calls, and the module's own message pump. A module's code lives only
// while its command runs, so whatever it shows runs inside that call; the pump hands back any
// request to end the program and stops, so the atlas closes once the module has returned.

#include "AtlasModule.h"

class CAtlasLink {
public:
    explicit CAtlasLink(HWND mainWindow);

    bool IsValid() const;
    HWND MainWindow() const { return m_main; }
    bool GetView(atlasmodule::View& view) const;
    void SetView(const atlasmodule::View& view) const;
    void ShowPlaceMedia(DWORD code) const;
    void AddShadow(HWND window) const;
    void RemoveShadow(HWND window) const;
    void HideShadow(HWND window) const;
    void ShowShadow(HWND window) const;

    // Dispatches what is waiting; false once the program is to end (the request is passed on
    // for after the module) or the main window has gone.
    bool Pump();
    // Waits for the next message and dispatches it; false as for Pump.
    bool WaitAndDispatch();
    // Pumps for `milliseconds` of real time, or until Pump answers false.
    bool PumpFor(int milliseconds);
    bool Ending() const { return m_ending; }

private:
    LRESULT Send(atlasmodule::Code code, LPARAM argument) const;
    bool EndsProgram(const MSG& msg) const;
    // Dispatches `msg`, or passes a request to end on and answers false.
    bool Dispatch(const MSG& msg);

    HWND m_main = nullptr;
    UINT m_message = 0;
    bool m_ending = false;
};
