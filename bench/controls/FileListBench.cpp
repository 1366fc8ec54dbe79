// How long the file dialog takes to show a folder of 10,000 files: the folder read, filtered
// and sorted, then the list painted (headless), and each part on its own.

#include "controls/CFileListView.h"
#include "controls/CFolderListing.h"
#include "framework/CHandleMap.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A folder of `count` files, every other one of the listed type, with mixed-case names.
class CBigFolder {
public:
    // Since i * 7919 % count shuffles the numbers, files are not created in name order: for
    // 10,000, i = 1, 2, 3 give 7919, 5838, 3757. The numbers stay distinct as long as count is not
    // a multiple of the prime 7919.
    explicit CBigFolder(int count)
    {
        // mkdtemp overwrites the X's in place, so it needs a writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "file-list-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
        for (int i = 0; i < count; ++i) {
            const std::string name = (i % 3 ? "Layers " : "layers ")
                + std::to_string(i * 7919 % count) + (i % 2 ? ".aql" : ".txt");
            // The temporary stream creates an empty file and closes it at once; the benchmarks
            // need names, not contents.
            std::ofstream(path / name);
        }
        for (int i = 0; i < 20; ++i)
            fs::create_directory(path / ("folder " + std::to_string(i)));
    }
    ~CBigFolder() { fs::remove_all(path); }
    fs::path path;
};

CBigFolder& Folder()
{
    // Built on the first call and removed when the program exits. Callers fetch it before their
    // timed loop, so creating the files is not measured.
    static CBigFolder folder(10000);
    return folder;
}

struct CListWindow {
    CListWindow()
    {
        parent.CreateEx(
            0, nullptr, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
        view.Create(WS_CHILD | WS_VISIBLE, RECT { 10, 40, 190, 216 }, &parent, 0x460);
        view.SetLook(nullptr, nullptr, RGB(255, 255, 255), RGB(35, 44, 82));
        // Handles the messages left from creating the windows, so they don't fall into the first
        // timed pass.
        platform::headless::PumpMessages();
    }
    ~CListWindow()
    {
        view.DestroyWindow();
        parent.DestroyWindow();
        framework::DeleteTemporaryWrappers();
    }
    CWnd parent;
    CFileListView view;
};

void FolderListedAndPainted(benchmark::State& state)
{
    const std::string folder = Folder().path.string();
    CListWindow window;
    CFolderListing listing;
    // Argument 1 keeps the .aql files, 5,000 of the 10,000; argument 0 uses the pattern for
    // everything.
    listing.SetPatterns(state.range(0) ? "*.aql" : "*.*");
    for (auto _ : state) {
        if (!listing.Open(folder))
            state.SkipWithError("the folder could not be read");
        window.view.SetListing(&listing);
        window.view.UpdateWindow();
        platform::headless::PumpMessages();
    }
    state.counters["entries"] = listing.GetCount();
}
BENCHMARK(FolderListedAndPainted)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void FolderListedOnly(benchmark::State& state)
{
    const std::string folder = Folder().path.string();
    CFolderListing listing;
    for (auto _ : state)
        benchmark::DoNotOptimize(listing.Open(folder));
    state.counters["entries"] = listing.GetCount();
}
BENCHMARK(FolderListedOnly)->Unit(benchmark::kMillisecond);

void ListPaintedOnly(benchmark::State& state)
{
    CListWindow window;
    CFolderListing listing;
    // Read once outside the loop, which leaves just the painting to be timed.
    listing.Open(Folder().path.string());
    window.view.SetListing(&listing);
    for (auto _ : state) {
        // Without a fresh invalid area UpdateWindow would have nothing to paint.
        window.view.Invalidate(FALSE);
        window.view.UpdateWindow();
        platform::headless::PumpMessages();
    }
}
BENCHMARK(ListPaintedOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
