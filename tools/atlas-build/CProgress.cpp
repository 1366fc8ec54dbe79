/*
 * Reports a running task on stderr: Begin sets the label and total, Advance counts steps and End
 * prints the time taken. All three hold the mutex while they call Print, which takes no lock
 * itself.
 */
#include "CProgress.h"

#include <cstdio>
#include <unistd.h>

namespace atlasbuild {

void CProgress::Begin(const std::string& stage, const std::string& task, size_t total)
{
    std::lock_guard lock(m_mutex);
    m_label = stage + ": " + task;
    m_total = total;
    m_done = 0;
    m_lastTenth = 0;
    m_start = m_lastPrint = std::chrono::steady_clock::now();
    Print(true);
}

void CProgress::Advance(size_t steps)
{
    std::lock_guard lock(m_mutex);
    m_done += steps;
    Print(false);
}

void CProgress::End()
{
    std::lock_guard lock(m_mutex);
    if (m_label.empty())
        return; // no task running: a caller may end "the previous one" before its first
    m_done = m_total;
    Print(true);
    double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    std::fprintf(
        stderr, "%s%s: done in %.1f s\n", isatty(2) ? "\r\033[K" : "", m_label.c_str(), seconds);
    // The empty label marks that no task is running, so a second End prints nothing.
    m_label.clear();
}

void CProgress::Print(bool force)
{
    const bool tty = isatty(2);
    const auto now = std::chrono::steady_clock::now();
    // With a total of 0 the division is skipped; 37 steps of 120 give 370 / 120 = tenth 3.
    size_t tenth = m_total ? m_done * 10 / m_total : 0;
    if (!force) {
        if (tty && now - m_lastPrint < std::chrono::milliseconds(100))
            return;
        if (!tty && tenth == m_lastTenth)
            return;
    }
    m_lastTenth = tenth;
    m_lastPrint = now;
    // Outside a terminal, End's forced line is left out once steps have been counted, as its
    // "done" line follows at once.
    if (tty)
        std::fprintf(stderr, "\r\033[K%s %zu/%zu", m_label.c_str(), m_done, m_total);
    else if (!force || m_done == 0)
        std::fprintf(stderr, "%s %zu/%zu\n", m_label.c_str(), m_done, m_total);
}

} // namespace atlasbuild
