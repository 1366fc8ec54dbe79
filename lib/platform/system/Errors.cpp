/*
 * Gives each thread its own last-error code, so a failure on one thread cannot overwrite what
 * another is about to read.
 */
#include "platform/WinBase.h"

#include <cstdio>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
thread_local DWORD t_lastError = 0;
}

DWORD GetLastError()
{
    return t_lastError;
}

void SetLastError(DWORD error)
{
    t_lastError = error;
}

void OutputDebugString(LPCSTR text)
{
    if (text)
        std::fputs(text, stderr);
}

DWORD GetCurrentThreadId()
{
    return static_cast<DWORD>(::syscall(SYS_gettid));
}
