#pragma once

#include <chrono>
#include <mutex>
#include <string>

namespace atlasbuild {

// One progress line on standard error, rewritten in place on a terminal and printed at each
// tenth of the way otherwise, so logs stay short. Safe to call from worker threads.
class CProgress {
public:
    void Begin(const std::string& stage, const std::string& task, size_t total);
    void Advance(size_t steps = 1);
    void End();

private:
    void Print(bool force);

    std::mutex m_mutex;
    std::string m_label;
    size_t m_total = 0;
    size_t m_done = 0;
    size_t m_lastTenth = 0;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_lastPrint;
};

} // namespace atlasbuild
