/*
 * Carries a module's calls to the atlas as registered window messages and runs the module's own
 * message loop. The operations go through Send, which checks the main window afresh before
 * sending. The pumping calls go through Dispatch, which separates requests to end the program from
 * ordinary messages. Once such a request is seen, m_ending stays set and the pumping calls answer
 * false from then on.
 */
#include "CAtlasLink.h"

#include <chrono>
#include <thread>

using atlasmodule::Code;

CAtlasLink::CAtlasLink(HWND mainWindow)
    : m_main(mainWindow)
    , m_message(::RegisterWindowMessage(atlasmodule::kMessageName))
{
}

bool CAtlasLink::IsValid() const
{
    return m_main && m_message && ::IsWindow(m_main);
}

LRESULT CAtlasLink::Send(Code code, LPARAM argument) const
{
    return IsValid() ? ::SendMessage(m_main, m_message, code, argument) : 0;
}

bool CAtlasLink::GetView(atlasmodule::View& view) const
{
    double values[3] = { 0, 0, 0 };
    if (!IsValid())
        return false;
    // SendMessage returns once the message has been handled, so the array on the stack lives long
    // enough. If nothing fills it, the extent stays 0 and the answer is false.
    Send(Code::kGetView, reinterpret_cast<LPARAM>(values));
    view = { values[0], values[1], values[2] };
    return values[2] > 0;
}

void CAtlasLink::SetView(const atlasmodule::View& view) const
{
    double values[3] = { view.longitude, view.latitude, view.extent };
    Send(Code::kSetView, reinterpret_cast<LPARAM>(values));
}

void CAtlasLink::ShowPlaceMedia(DWORD code) const
{
    Send(Code::kShowPlaceMedia, LPARAM(code));
}

void CAtlasLink::AddShadow(HWND window) const
{
    Send(Code::kAddShadow, reinterpret_cast<LPARAM>(window));
}

void CAtlasLink::RemoveShadow(HWND window) const
{
    Send(Code::kRemoveShadow, reinterpret_cast<LPARAM>(window));
}

void CAtlasLink::HideShadow(HWND window) const
{
    Send(Code::kHideShadow, reinterpret_cast<LPARAM>(window));
}

void CAtlasLink::ShowShadow(HWND window) const
{
    Send(Code::kShowShadow, reinterpret_cast<LPARAM>(window));
}

bool CAtlasLink::EndsProgram(const MSG& msg) const
{
    if (msg.message == WM_QUIT)
        return true;
    // WM_CLOSE for the module's own window is no request to end the program and is dispatched as
    // usual.
    return msg.hwnd == m_main && (msg.message == WM_CLOSE || msg.message == WM_QUERYENDSESSION);
}

bool CAtlasLink::Dispatch(const MSG& msg)
{
    if (EndsProgram(msg)) {
        // Without this mark a later Pump would take the message just put back out of the queue and
        // post it again.
        m_ending = true;
        // Seen again by the atlas's own loop once the module has returned.
        if (msg.message == WM_QUIT)
            ::PostQuitMessage(int(msg.wParam));
        else
            ::PostMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
        return false;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
    // The handler just run may have destroyed the main window.
    return IsValid();
}

bool CAtlasLink::Pump()
{
    if (m_ending || !IsValid())
        return false;
    MSG msg {};
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        if (!Dispatch(msg))
            return false;
    return IsValid();
}

bool CAtlasLink::WaitAndDispatch()
{
    if (m_ending || !IsValid())
        return false;
    MSG msg {};
    // GetMessage answers 0 for WM_QUIT, which Dispatch passes on.
    ::GetMessage(&msg, nullptr, 0, 0);
    return Dispatch(msg);
}

bool CAtlasLink::PumpFor(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // Pumps before looking at the clock, so even 0 milliseconds handles what is waiting; slow
    // handlers can stretch the wait.
    while (Pump()) {
        if (std::chrono::steady_clock::now() >= end)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
