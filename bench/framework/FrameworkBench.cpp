// How long the framework's everyday operations take: string formatting and searching, list
// walks, and finding a message's handler in a chain of message tables.

#include "framework/CDC.h"
#include "framework/CObList.h"
#include "framework/CString.h"
#include "framework/CWnd.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

void StringFormat(benchmark::State& state)
{
    CString s;
    for (auto _ : state) {
        s.Format("\"<PLACE_ID>\" {{ \"%lu\"", 123456UL);
        benchmark::DoNotOptimize(s.GetLength());
    }
}
BENCHMARK(StringFormat);

void StringBuildAndFind(benchmark::State& state)
{
    for (auto _ : state) {
        CString s;
        for (int i = 0; i < 64; ++i)
            s += "Kestrel ";
        s.MakeUpper();
        benchmark::DoNotOptimize(s.Find("KESTREL KESTREL", 400));
    }
}
BENCHMARK(StringBuildAndFind);

void ListAddAndWalk(benchmark::State& state)
{
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<std::unique_ptr<CObList>> items(n);
    for (auto& item : items)
        item = std::make_unique<CObList>();
    for (auto _ : state) {
        CObList list;
        for (auto& item : items)
            list.AddTail(item.get());
        size_t count = 0;
        for (POSITION pos = list.GetHeadPosition(); pos;)
            count += list.GetNext(pos) != nullptr;
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ListAddAndWalk)->Arg(10)->Arg(1000);

// Three levels of tables, shaped like a floater: the message looked for is in the base table,
// behind the entries of the two derived ones.
class CLevel1 : public CWnd {
protected:
    void OnPaint() { }
    void OnTimer(UINT_PTR) { }
    void OnMouseMove(UINT, CPoint) { }
    void OnLButtonDown(UINT, CPoint) { }
    void OnLButtonUp(UINT, CPoint) { }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLevel1, CWnd)
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

class CLevel2 : public CLevel1 {
protected:
    int OnCreate(LPCREATESTRUCT) { return 0; }
    void OnDestroy() { }
    void OnSize(UINT, int, int) { }
    void OnMove(int, int) { }
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    HBRUSH OnCtlColor(CDC*, CWnd*, UINT) { return nullptr; }
    void OnParentNotify(UINT, LPARAM) { }
    BOOL OnSetCursor(CWnd*, UINT, UINT) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLevel2, CLevel1)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_MOVE()
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_WM_PARENTNOTIFY()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

class CLevel3 : public CLevel2 {
public:
    const CMessageMap* Map() const { return GetMessageMap(); }

protected:
    void OnCommandA() { }
    void OnCommandB() { }
    void OnRange(UINT) { }
    void OnKeyDown(UINT, UINT, UINT) { }
    void OnChar(UINT, UINT, UINT) { }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLevel3, CLevel2)
ON_COMMAND(1006, OnCommandA)
ON_COMMAND(1007, OnCommandB)
ON_COMMAND_RANGE(1019, 1023, OnRange)
ON_WM_KEYDOWN()
ON_WM_CHAR()
END_MESSAGE_MAP()

void MessageTableLookup(benchmark::State& state)
{
    const CLevel3 window;
    const CMessageMap* map = window.Map();
    const UINT message = static_cast<UINT>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CCmdTarget::FindMessageEntry(map, message));
}
// The deepest hit, and a miss that walks every table.
BENCHMARK(MessageTableLookup)->Arg(WM_LBUTTONUP)->Arg(WM_NCMOUSEMOVE);

// The whole path of a sent message: the platform's SendMessage, the framework's procedure,
// the table lookup and the handler, for a message the deepest table handles and for one that
// falls through every table to the default procedure.
void SendThroughTables(benchmark::State& state)
{
    CLevel3 window;
    if (!window.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr)) {
        state.SkipWithError("no window");
        return;
    }
    const UINT message = static_cast<UINT>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(window.SendMessage(message, 0, 0));
}
BENCHMARK(SendThroughTables)->Arg(WM_LBUTTONUP)->Arg(WM_NCMOUSEMOVE);

} // namespace

int main(int argc, char** argv)
{
    // Windows without a display: the benchmark measures the framework, not a screen.
    setenv("ATLAS_BACKEND", "headless", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
