#pragma once

// The open devices of the process, by number and name, and the one hidden window through which
// the playing threads hand pictures to the user-interface thread.

#include "mci/CMciDevice.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mci {

class CDeviceTable {
public:
    static CDeviceTable& Instance();

    [[nodiscard]] MCIERROR Send(std::string_view command, std::string& answer, HWND callback);

private:
    CDeviceTable() = default;
    // `id` receives the number of the device opened or closed.
    [[nodiscard]] MCIERROR Open(const struct CCommand& command, MCIDEVICEID& id);
    [[nodiscard]] MCIERROR Close(const struct CCommand& command, MCIDEVICEID& id);
    CMciDevice* Find(std::string_view name) const;
    std::vector<std::string> Names() const;
    HWND Relay();
    static LRESULT CALLBACK RelayProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    std::vector<std::unique_ptr<CMciDevice>> m_devices;
    MCIDEVICEID m_nextId = 1;
    HWND m_relay = nullptr;
};

} // namespace mci
