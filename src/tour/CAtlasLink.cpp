/*
 * Finds the atlas window and sends it the module message, with a view as three doubles or a marker
 * code. Connect has to succeed first, because Send uses the window it finds.
 */
#include "tour/CAtlasLink.h"

#include "app/ModuleProtocol.h"
#include "platform/WinBase.h"

#include <iterator>

namespace tour {

bool CAtlasLink::Connect()
{
    m_message = ::RegisterWindowMessage(app::kModuleMessageName);
    ::DescribeRemoteMessage(
        m_message, app::kModuleRemoteCodes, UINT(std::size(app::kModuleRemoteCodes)));
    m_atlas = ::FindWindow(nullptr, kAtlasTitle);
    return m_atlas != nullptr;
}

bool CAtlasLink::Send(WPARAM code, LPARAM argument)
{
    if (!m_atlas)
        return false;
    ::SetLastError(ERROR_SUCCESS);
    ::SendMessage(m_atlas, m_message, code, argument);
    // The last error was cleared before sending, so an older error is not mistaken for a failed
    // request.
    return ::GetLastError() == ERROR_SUCCESS;
}

bool CAtlasLink::GetView(MapView& view)
{
    double values[3] = { view.longitude, view.latitude, view.extent };
    if (!Send(app::kGetView, LPARAM(values)))
        return false;
    // The view is overwritten only after a successful request.
    view = { values[0], values[1], values[2] };
    return true;
}

bool CAtlasLink::SetView(const MapView& view)
{
    double values[3] = { view.longitude, view.latitude, view.extent };
    return Send(app::kSetView, LPARAM(values));
}

bool CAtlasLink::ShowMedia(uint32_t markerCode)
{
    return Send(app::kShowPlaceMedia, LPARAM(markerCode));
}

} // namespace tour
