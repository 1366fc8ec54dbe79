#include "multimedia/SoundFile.h"

#include "app/AppAccess.h"
#include "database/CAtlasDataBase.h"
#include "multimedia/AudioCommands.h"
#include "multimedia/MciCommands.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace multimedia {

namespace {

// How often the wait looks at the clip and at the windows waiting to be painted, in ms.
constexpr DWORD kWaitStepMs = 10;
// Paints dispatched in one look: a window that never validates cannot hold the wait.
constexpr int kPaintsPerStep = 64;
constexpr int kClipField = 12;
constexpr int kClipStartField = 13;
constexpr int kClipLengthField = 14;

void DispatchPaints()
{
    MSG msg {};
    for (int i = 0;
         i < kPaintsPerStep && ::PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i)
        ::DispatchMessage(&msg);
}

bool IsPlaying(const CString& device)
{
    return MciSend("status " + device + " mode", nullptr)
        && std::strcmp(MciResult(), "playing") == 0;
}

// A "wait" play would freeze every window until the clip ends; this waits as long, painting.
void WaitWhilePlaying(const CString& device)
{
    for (;;) {
        DispatchPaints();
        if (!IsPlaying(device))
            return;
        // The platform's sleep moves a clock that only moves when told (tests) as time would
        // pass; the real pause after it lets the playing thread, which runs on real time, keep
        // up with that clock.
        ::Sleep(kWaitStepMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(kWaitStepMs));
    }
}

} // namespace

BOOL PlaySoundAndWait(const CString& path, DWORD from, DWORD to)
{
    if (path.IsEmpty())
        return FALSE;
    const CString device = MciOpen(path);
    if (device.IsEmpty())
        return FALSE;
    CString play = "play " + device + " from 0";
    if (from != 0 || to != 0) {
        char range[48];
        std::snprintf(range, sizeof range, " from %lu to %lu", static_cast<unsigned long>(from),
            static_cast<unsigned long>(to));
        play = "play " + device + range;
    }
    if (MciSend("set " + device + " time format milliseconds", nullptr) && MciSend(play, nullptr))
        WaitWhilePlaying(device);
    MciClose(device);
    return TRUE;
}

BOOL PlayRowClip(CAtlasDataBase& database, int row)
{
    const CString file = WithWaveExtension(database.GetField(row, kClipField, 0));
    const DWORD start = DWORD(std::atol(database.GetField(row, kClipStartField, 0)));
    const DWORD length = DWORD(std::atol(database.GetField(row, kClipLengthField, 0)));
    return PlaySoundAndWait(app::GetAudioPath() + file, start, start + length);
}

} // namespace multimedia
