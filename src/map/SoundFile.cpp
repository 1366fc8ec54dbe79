/*
 * Opens the clip as a media device, sends the play command with "wait" so the call blocks, then
 * closes the device.
 */
#include "map/SoundFile.h"

#include "multimedia/MciCommands.h"

#include <cstdio>

namespace map {

BOOL PlaySoundFile(const CString& path, DWORD from, DWORD to)
{
    const CString device = multimedia::MciOpen(path);
    if (device.IsEmpty())
        return FALSE;
    CString play = "play " + device + " from 0";
    // With from 500 and to 2000 the command ends in " from 500 to 2000 wait".
    if (from != 0 || to != 0) {
        char range[48];
        std::snprintf(range, sizeof range, " from %lu to %lu", static_cast<unsigned long>(from),
            static_cast<unsigned long>(to));
        play = "play " + device + range;
    }
    if (multimedia::MciSend("set " + device + " time format milliseconds", nullptr))
        multimedia::MciSend(play + " wait", nullptr);
    multimedia::MciClose(device);
    return TRUE;
}

} // namespace map
