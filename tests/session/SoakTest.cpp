// The whole program under random input: seeded mouse and key events over every window it
// shows, in every loop that waits for input, for ATLAS_SOAK_EVENTS events (20,000 by default,
// under a minute even in the sanitizer build; bench/session/soak.sh runs longer ones and other
// seeds). An Exit that ends the program starts it again. The run
// must end without a crash or a sanitizer report, and over its second half neither the GDI
// objects nor the memory in use may creep up: at rest (the fewest seen in a stretch of the run)
// the last quarter may hold at most the bounds below beyond the third.

#include "CRandomUser.h"
#include "CSessionSandbox.h"
#include "app/CAtlasApp.h"
#include "framework/Afx.h"
#include "platform/gdi/CHandleTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <malloc.h>
#include <numeric>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocator statistics (g++ ships no header for them).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

CAtlasApp g_app;

// The open windows of one moment hold a few dozen objects (a floater's face and buttons, a
// dialog's strips); what stays at rest is the frame's. Eight more at rest is a leak of some
// path, not a window left open.
constexpr size_t kGdiSlack = 8;
// Memory in use at rest differs by what the last views cached (the map's labels, glyphs, the
// database's pages): about half a megabyte between one state and another on the fixtures' data
// set, which holds about 2.5 MB in all. A leak of a picture, a page or a window per event
// grows by megabytes over a quarter of the run.
constexpr size_t kHeapSlack = 1u << 20;
// The resident size keeps what the allocator once took and what the libraries' caches reached
// (FreeType's glyphs, SQLite's page cache of up to 2 MB a connection): it grew by about 1.2 MB
// over the second half of a long run. Under AddressSanitizer it also holds the quarantine of
// freed memory (up to 256 MB), so there only the memory in use is held to its bound.
constexpr size_t kResidentSlack = 8u << 20;

struct Sample {
    int done = 0;
    size_t gdi = 0;
    size_t heap = 0;
    size_t resident = 0;
};

size_t LiveGdiObjects()
{
    const auto counts = platform::gdi::CHandleTable::Instance().LiveCounts();
    return std::accumulate(counts.begin(), counts.end(), size_t(0));
}

// Bytes the program has allocated and not freed. Under AddressSanitizer freed memory waits in
// quarantine and the resident size says little; its allocator counts what is live.
size_t HeapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

size_t ResidentBytes()
{
    size_t pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * size_t(::sysconf(_SC_PAGESIZE));
}

int EnvInt(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// The fewest of `what` among the samples taken in [from, to).
template <class F> size_t Floor(const std::vector<Sample>& samples, int from, int to, F what)
{
    size_t least = SIZE_MAX;
    for (const Sample& s : samples)
        if (s.done >= from && s.done < to)
            least = std::min(least, what(s));
    return least;
}

TEST(SoakTest, RandomInputOverEveryWindowLeavesNothingBehind)
{
    const int events = std::max(400, EnvInt("ATLAS_SOAK_EVENTS", 20000));
    const auto seed = uint32_t(EnvInt("ATLAS_SOAK_SEED", 1));
    std::printf("soak: %d events, seed %u\n", events, seed);
    sessiontest::CSessionSandbox sandbox("soak", ATLAS_SESSION_DATA);
    AfxWinInit(::GetModuleHandle(nullptr), SW_SHOWNORMAL);

    std::vector<Sample> samples;
    // The true rest: no window of the program left, before the first start and after each exit.
    std::vector<size_t> gdiAtExit { LiveGdiObjects() };
    int starts = 0;
    {
        sessiontest::CRandomUser user(seed, events, events / 40, [&](int done) {
            samples.push_back({ done, LiveGdiObjects(), HeapInUse(), ResidentBytes() });
        });
        while (!user.Finished()) {
            ASSERT_TRUE(g_app.InitInstance()) << "start " << starts + 1;
            ++starts;
            g_app.Run();
            gdiAtExit.push_back(LiveGdiObjects());
        }
    }
    std::printf("soak: %d starts of the program\n", starts);
    for (size_t n : gdiAtExit)
        std::printf("soak: %zu GDI objects with no window of the program\n", n);
    for (const Sample& s : samples)
        std::printf("soak: after %5d events: %zu GDI objects, %zu KB in use, %zu KB resident\n",
            s.done, s.gdi, s.heap >> 10, s.resident >> 10);

    const int half = events / 2, threeQuarters = events * 3 / 4;
    auto floors = [&](auto what) {
        return std::pair(Floor(samples, half, threeQuarters, what),
            Floor(samples, threeQuarters, events + 1, what));
    };
    // What a run leaks outlives its windows; the lowest count while running depends on which
    // windows happen to stay open, so the counts compared are those after each exit.
    EXPECT_LE(gdiAtExit.back(), gdiAtExit.front() + kGdiSlack)
        << "GDI objects crept up from one run to the next (seed " << seed << ")";
    const auto [heapThird, heapLast] = floors([](const Sample& s) { return s.heap; });
    EXPECT_LE(heapLast, heapThird + kHeapSlack) << "memory in use crept up (seed " << seed << ")";
    EXPECT_EQ(sandbox.ChangedDataFile(ATLAS_SESSION_DATA), "") << "the data set was written to";
#if !defined(__SANITIZE_ADDRESS__)
    const auto [residentThird, residentLast] = floors([](const Sample& s) { return s.resident; });
    EXPECT_LE(residentLast, residentThird + kResidentSlack)
        << "the resident size crept up (seed " << seed << ")";
#endif
}

} // namespace
