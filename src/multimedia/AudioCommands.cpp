/*
 * Wraps the media commands with a check for an empty device name, so callers can pass the result
 * of a failed AudioOpen to the other calls.
 */
#include "multimedia/AudioCommands.h"

#include "multimedia/MciCommands.h"

#include <strings.h>

namespace multimedia {

bool HasWaveExtension(const CString& name)
{
    constexpr int kLength = 4;
    const int length = name.GetLength();
    // The length test comes first, so the pointer never starts before the string; ".wav" alone
    // counts as a match.
    return length >= kLength && ::strcasecmp(LPCSTR(name) + length - kLength, ".wav") == 0;
}

CString WithWaveExtension(const CString& name)
{
    return HasWaveExtension(name) ? name : name + ".wav";
}

CString AudioOpen(const CString& path)
{
    return path.IsEmpty() ? CString() : MciOpen(path);
}

BOOL AudioStop(const CString& device)
{
    return !device.IsEmpty() && MciStop(device);
}

BOOL AudioClose(const CString& device)
{
    return !device.IsEmpty() && MciClose(device);
}

BOOL AudioPlay(const CString& device, DWORD from, DWORD to, HWND window)
{
    // The time format must be set before playing, since the numbers in the play command are read
    // in the device's current unit.
    if (device.IsEmpty() || !MciSend("set " + device + " time format milliseconds", nullptr))
        return FALSE;
    CString command;
    if (to != 0)
        command.Format("play %s from %lu to %lu", static_cast<LPCSTR>(device),
            static_cast<unsigned long>(from), static_cast<unsigned long>(to));
    else
        command.Format(
            "play %s from %lu", static_cast<LPCSTR>(device), static_cast<unsigned long>(from));
    return MciSend(command, window);
}

DWORD AudioGetPosition(const CString& device)
{
    // A result of 0 can mean failure or a clip standing at its start.
    return device.IsEmpty() ? 0 : MciGetPosition(device);
}

} // namespace multimedia
