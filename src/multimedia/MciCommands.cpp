/*
 * Turns small video operations into MCI command strings and sends them through MciSend, which
 * reports TRUE when the interface answers 0. The answer text lands in one static buffer, so a
 * query such as MciGetLength or MciGetSourceRect parses it right after its own send, before
 * another command can overwrite it. Numbers and handles travel as decimal text in both directions.
 * The signal and play operations pass a window on, which adds " notify"; the others send without
 * one.
 */
#include "multimedia/MciCommands.h"

#include <cstdint>
#include <cstdlib>

namespace multimedia {

namespace {

// One buffer for every command's answer, of which 127 characters are offered.
char g_result[128];

// Widened to unsigned long long so that one format fits 32-bit and 64-bit handles; a null handle
// becomes "0".
CString Handle(const void* handle)
{
    CString text;
    text.Format("%llu", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(handle)));
    return text;
}

CString Numbers(long a, long b, long c, long d)
{
    CString text;
    text.Format("%ld %ld %ld %ld", a, b, c, d);
    return text;
}

CString Number(unsigned long n)
{
    CString text;
    text.Format("%lu", n);
    return text;
}

// Reads one integer after any blanks; false when no digits follow.
bool ReadInteger(const char*& p, long& value)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    char* end = nullptr;
    value = std::strtol(p, &end, 10);
    // strtol leaves `end` at the start when it converts nothing. `p` moves on only after a
    // success, so repeated calls walk through "0 0 320 240" one number at a time.
    if (end == p)
        return false;
    p = end;
    return true;
}

// A failed send, an unreadable answer and a negative number all become 0, so callers can't tell
// them from a real 0. The send is the argument, so it has finished before the buffer is read here.
DWORD ResultNumber(BOOL sent)
{
    if (!sent)
        return 0;
    const char* p = g_result;
    long value = 0;
    return ReadInteger(p, value) && value > 0 ? static_cast<DWORD>(value) : 0;
}

} // namespace

BOOL MciSend(const CString& command, HWND window)
{
    if (!window)
        return mciSendString(command, g_result, 127, nullptr) == 0;
    return mciSendString(command + " notify", g_result, 127, window) == 0;
}

LPCSTR MciResult()
{
    return g_result;
}

// No alias is given to the interface: the path itself names the device in later commands, and an
// empty string means the open failed.
CString MciOpen(const CString& path)
{
    return MciSend("open " + path, nullptr) ? path : CString();
}

BOOL MciClose(const CString& device)
{
    return MciSend("close " + device, nullptr);
}

BOOL MciWindow(const CString& device, HWND window)
{
    return MciSend("window " + device + " handle " + Handle(window), nullptr);
}

BOOL MciSetVideoPalette(const CString& device, HPALETTE palette)
{
    return MciSend("setvideo " + device + " palette handle to " + Handle(palette), nullptr);
}

BOOL MciGetSourceRect(const CString& device, RECT& rect)
{
    if (!MciSend("where " + device + " source max", nullptr))
        return FALSE;
    const char* p = g_result;
    long v[4] = {};
    for (long& n : v) {
        if (!ReadInteger(p, n))
            return FALSE;
    }
    // Written only after all four numbers were read, so a short answer leaves the caller's
    // rectangle as it was.
    rect = RECT { static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[2]),
        static_cast<LONG>(v[3]) };
    return TRUE;
}

BOOL MciPutDestination(const CString& device, const RECT& r)
{
    // The edges are sent as a position and a size: (10, 20, 330, 260) becomes "10 20 320 240".
    return MciSend("put " + device + " destination at "
            + Numbers(r.left, r.top, r.right - r.left, r.bottom - r.top),
        nullptr);
}

BOOL MciPutSource(const CString& device, const RECT& r)
{
    return MciSend("put " + device + " source at "
            + Numbers(r.left, r.top, r.right - r.left, r.bottom - r.top),
        nullptr);
}

BOOL MciRealize(const CString& device)
{
    return MciSend("realize " + device + " background", nullptr);
}

BOOL MciUpdate(const CString& device, HDC dc, const RECT& r)
{
    return MciSend("update " + device + " at " + Numbers(r.left, r.top, r.right, r.bottom) + " hdc "
            + Handle(dc) + " paint",
        nullptr);
}

BOOL MciSignal(const CString& device, HWND window, UINT interval)
{
    // An interval of 0 cancels the signal instead of asking for one.
    if (interval == 0)
        return MciSend("signal " + device + " cancel", window);
    return MciSend("signal " + device + " every " + Number(interval) + " return position", window);
}

BOOL MciPlay(const CString& device, HWND window, UINT flags)
{
    CString command = "play " + device;
    // The two bits combine: flags 3 gives "play <device> repeat reverse", and MciSend puts "
    // notify" after that when there is a window.
    if (flags & 1)
        command += " repeat";
    if (flags & 2)
        command += " reverse";
    return MciSend(command, window);
}

BOOL MciStop(const CString& device)
{
    return MciSend("stop " + device, nullptr);
}

BOOL MciSeekToStart(const CString& device)
{
    return MciSend("seek " + device + " to start", nullptr);
}

BOOL MciSeekTo(const CString& device, DWORD position)
{
    return MciSend("seek " + device + " to " + Number(position), nullptr);
}

DWORD MciGetLength(const CString& device)
{
    return ResultNumber(MciSend("status " + device + " length", nullptr));
}

DWORD MciGetPosition(const CString& device)
{
    return ResultNumber(MciSend("status " + device + " position", nullptr));
}

BOOL MciSetVolume(const CString& device, UINT volume)
{
    return MciSend("setaudio " + device + " volume to " + Number(volume), nullptr);
}

} // namespace multimedia
