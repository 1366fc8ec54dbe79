/*
 * Runs command strings against the list of open devices. Send parses the text with the names open
 * at that moment, then opens or closes a device, applies the command to all of them, or hands it
 * to one device's Run. The list owns its devices, so removing one runs its destructor, which stops
 * its play. Pictures take a separate path: a device posts its number to the relay window, and
 * RelayProc has that device draw on the window's own thread.
 */
#include "mci/CDeviceTable.h"

#include "mci/CCommandParser.h"
#include "mci/CTokenCursor.h"

#include <algorithm>

namespace mci {

namespace {

constexpr UINT kFrameReady = WM_USER + 1;
constexpr char kRelayClass[] = "AtlasMediaRelay";

// A folder does not count, so it cannot end the parser's search for the path in an "open".
bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributes(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

CDeviceTable& CDeviceTable::Instance()
{
    static CDeviceTable table;
    return table;
}

HWND CDeviceTable::Relay()
{
    // The handle outlives its window, so it is checked before each reuse and a new window is made
    // if the old one is gone.
    if (m_relay && IsWindow(m_relay))
        return m_relay;
    WNDCLASS wc {};
    wc.lpfnWndProc = &CDeviceTable::RelayProc;
    wc.lpszClassName = kRelayClass;
    RegisterClass(&wc); // already registered after a first relay window: no harm
    m_relay = CreateWindowEx(
        0, kRelayClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    return m_relay;
}

LRESULT CALLBACK CDeviceTable::RelayProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kFrameReady)
        return DefWindowProc(hwnd, message, wParam, lParam);
    // The message carries a number, not a pointer: if the device was closed after posting it,
    // nothing matches and the message is dropped.
    for (const auto& device : Instance().m_devices) {
        if (device->Id() == static_cast<MCIDEVICEID>(wParam))
            device->PresentFrame();
    }
    return 0;
}

std::vector<std::string> CDeviceTable::Names() const
{
    std::vector<std::string> names;
    for (const auto& device : m_devices) {
        names.push_back(device->Name());
        if (!device->Alias().empty())
            names.push_back(device->Alias());
    }
    return names;
}

// The table keeps ownership; the pointer is good only until that device is closed.
CMciDevice* CDeviceTable::Find(std::string_view name) const
{
    for (const auto& device : m_devices) {
        if (SameWord(device->Name(), name)
            || (!device->Alias().empty() && SameWord(device->Alias(), name)))
            return device.get();
    }
    return nullptr;
}

MCIERROR CDeviceTable::Send(std::string_view text, std::string& answer, HWND callback)
{
    answer.clear();
    CCommand command;
    const CCommandParser parser(Names(), &FileExists);
    if (const MCIERROR error = parser.Parse(text, command))
        return error;
    MCIERROR error = 0;
    // The device the notification names: the one the command went to, or all of them.
    MCIDEVICEID id = MCI_ALL_DEVICE_ID;
    if (command.verb == Verb::Open) {
        error = Open(command, id);
    } else if (command.verb == Verb::Close) {
        error = Close(command, id);
    } else if (command.verb == Verb::Stop && SameWord(command.device, "all")) {
        for (const auto& device : m_devices)
            device->Stop();
    } else if (command.verb == Verb::SetAudio && SameWord(command.device, "all")) {
        // A volume change is heard at once in whatever is open.
        std::string ignored;
        for (const auto& device : m_devices)
            static_cast<void>(device->Run(command, nullptr, ignored));
    } else {
        // The lookup can still fail after a good parse: for a quoted name that is not open, or for
        // "all" with a verb not handled above.
        CMciDevice* device = Find(command.device);
        if (!device)
            return MCIERR_INVALID_DEVICE_NAME;
        id = device->Id();
        error = device->Run(command, callback, answer);
        // A play tells of its own end; a signal's window is where its signals go.
        if (command.verb == Verb::Play || command.verb == Verb::Signal)
            return error;
    }
    if (error == 0 && command.notify && callback)
        PostMessage(callback, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(id));
    return error;
}

MCIERROR CDeviceTable::Open(const CCommand& command, MCIDEVICEID& id)
{
    // The new name and alias are both compared with all open names and aliases, so a later Find
    // has only one device to choose from.
    if (Find(command.device) || (!command.alias.empty() && Find(command.alias)))
        return command.alias.empty() ? MCIERR_DEVICE_OPEN : MCIERR_DUPLICATE_ALIAS;
    auto device = std::make_unique<CMciDevice>(m_nextId, Relay(), kFrameReady);
    if (const MCIERROR error = device->Open(command))
        return error;
    // The number is used up only by a successful open. A video's first picture was already posted
    // under it during Open, before the device joined the list.
    id = m_nextId++;
    m_devices.push_back(std::move(device));
    return 0;
}

MCIERROR CDeviceTable::Close(const CCommand& command, MCIDEVICEID& id)
{
    if (SameWord(command.device, "all")) {
        // Each destructor ends its play and posts any notification still owed as aborted. `id`
        // keeps the caller's value for all devices.
        m_devices.clear();
        return 0;
    }
    CMciDevice* device = Find(command.device);
    if (!device)
        return MCIERR_INVALID_DEVICE_NAME;
    // Read before the erase, which destroys the device.
    id = device->Id();
    std::erase_if(m_devices, [device](const auto& d) { return d.get() == device; });
    return 0;
}

} // namespace mci
