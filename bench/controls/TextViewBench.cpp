// How long a page of the text view takes: laid out and painted on the screen (the parent's
// picture beneath repainted first, as paging does), and laid out alone; and a printed page.

#include "controls/CTextView.h"
#include "framework/CWinApp.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

namespace {

CWinApp g_app("bench");

// An article as the floaters show it: a few marked words and a run of plain prose, several
// pages long in the article view.
std::string Article()
{
    std::string text = "{\\b Canberra} is the capital of {\\i Australia}, planned as a garden "
                       "city between Sydney and Melbourne.\r\n";
    for (int i = 0; i < 12; ++i)
        text += "The city lies at the northern end of the Australian Capital Territory, on the "
                "Molonglo River, which was dammed to form {\\c0 0 160 Lake Burley Griffin}. ";
    return text;
}

class CViews {
public:
    CViews()
    {
        LPCSTR white
            = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        m_parent.CreateEx(
            0, white, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
        m_view.Create(
            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(10, 20, 346, 108), &m_parent, 0);
        m_font.CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        m_view.SetFont(&m_font, FALSE);
        m_view.SetText(Article().c_str());
        m_view.NextPage(); // a page that starts mid-text
    }
    CTextView& View() { return m_view; }

private:
    CWnd m_parent;
    CTextView m_view;
    CFont m_font;
};

// Made in main and gone before it returns: windows must not outlive the window system's own
// state at exit.
CViews* g_views = nullptr;

CViews& Views()
{
    return *g_views;
}

void PagePaintedOnScreen(benchmark::State& state)
{
    CTextView& view = Views().View();
    for (auto _ : state)
        benchmark::DoNotOptimize(view.GoToPage(1));
}
BENCHMARK(PagePaintedOnScreen)->Unit(benchmark::kMicrosecond);

void PageLaidOutOnly(benchmark::State& state)
{
    CTextView& view = Views().View();
    for (auto _ : state)
        view.LayoutPage();
}
BENCHMARK(PageLaidOutOnly)->Unit(benchmark::kMicrosecond);

void PagePrintedIntoARectangle(benchmark::State& state)
{
    CTextView& view = Views().View();
    const std::string text = Article();
    const CRect rect(0, 0, 336, 88);
    for (auto _ : state) {
        CDC* dc = view.GetDC();
        CFormattedText::PrintFormattedText(dc, text.c_str(), &rect);
        view.ReleaseDC(dc);
    }
}
BENCHMARK(PagePrintedIntoARectangle)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("ATLAS_BACKEND", "headless", 0);
    benchmark::Initialize(&argc, argv);
    CViews views;
    g_views = &views;
    benchmark::RunSpecifiedBenchmarks();
    g_views = nullptr;
    benchmark::Shutdown();
    return 0;
}
