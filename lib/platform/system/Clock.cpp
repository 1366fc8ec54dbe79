/*
 * Answers both time queries from the active backend's clock and passes sleeping to it.
 */
#include "platform/WinBase.h"
#include "platform/backend/Backend.h"

DWORD GetTickCount()
{
    return platform::backend::Active().Now();
}

DWORD timeGetTime()
{
    return platform::backend::Active().Now();
}

void Sleep(DWORD ms)
{
    platform::backend::Active().Sleep(ms);
}
