// Figures for the resource compiler and the lookups the interface makes while it runs: compiling
// a script of program size, finding and loading strings, reading a dialog template and making
// a dialog from it. Run with ATLAS_BACKEND=headless for the dialog figure.
#include "CFileReader.h"
#include "Compiler.h"
#include "MemoryFiles.h"
#include "TableWriter.h"
#include "platform/Windows.h"
#include "platform/dialog/CDialogTemplate.h"

#include <benchmark/benchmark.h>
#include <map>
#include <string>

namespace {

// About what the program's script holds: a few hundred strings, a dozen dialogs, the menu.
std::string ProgramSizedScript()
{
    // Control ids are later written as IDC_BASE plus an offset, so compiling also exercises macro
    // replacement and constant expressions.
    std::string s = "#define IDC_BASE 1000\nSTRINGTABLE\nBEGIN\n";
    // Strings take the ids 12000 to 12399.
    for (int i = 0; i < 400; ++i)
        s += "    " + std::to_string(12000 + i) + " \"Tooltip or prompt text number "
            + std::to_string(i) + "\"\n";
    s += "END\n128 MENU\nBEGIN\n    POPUP \"&Options\"\n    BEGIN\n";
    for (int i = 0; i < 60; ++i)
        s += "        MENUITEM \"Command " + std::to_string(i) + "\", " + std::to_string(32772 + i)
            + "\n";
    s += "    END\nEND\n";
    // Dialogs take the ids 11001 to 11012. Each has ten labels 12 units apart, from y 0 to y 108,
    // and one button.
    for (int d = 0; d < 12; ++d) {
        s += std::to_string(11001 + d)
            + " DIALOG 0, 0, 300, 200\nSTYLE DS_SETFONT | WS_POPUP\nFONT 8, \"Arial\"\nBEGIN\n";
        for (int c = 0; c < 10; ++c)
            s += "    LTEXT \"Label\", IDC_BASE + " + std::to_string(c) + ", 4, "
                + std::to_string(c * 12) + ", 80, 10\n";
        s += "    DEFPUSHBUTTON \"OK\", IDOK, 200, 180, 50, 14\nEND\n";
    }
    return s;
}

// Times the whole path from script text to generated table source. The script is built once
// outside the loop and read from memory, so no disk access is measured.
void CompileScript(benchmark::State& state)
{
    MemoryFiles files;
    files.files["atlas.rc"] = ProgramSizedScript();
    size_t bytes = 0;
    for (auto _ : state) {
        const rc::CompileResult r = rc::CompileScript(files, "atlas.rc", {});
        const std::string source
            = rc::WriteTableSource(r.resources, rc::TableLinkage::Program, "atlas.rc");
        benchmark::DoNotOptimize(source.data());
        // Counts the script's length, not that of the generated source, so the reported throughput
        // is input compiled per second.
        bytes += files.files["atlas.rc"].size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(CompileScript);

// The null module means the running program's own resources; the script compiled above is never
// linked in and plays no part here. LoadString cuts a longer text to fit the 80 characters,
// terminator included.
void LoadStringById(benchmark::State& state)
{
    char buffer[80];
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadString(nullptr, 2201, buffer, sizeof buffer));
}
BENCHMARK(LoadStringById);

// A name of the form "#11009" is read as the decimal id, so this lookup includes turning text into
// a number, unlike MAKEINTRESOURCE below.
void FindResourceByName(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FindResource(nullptr, "#11009", RT_DIALOG));
}
BENCHMARK(FindResourceByName);

// Finding and locking the template happens once before the loop, which leaves only the parsing to
// be timed. A fresh object per pass keeps results from carrying over.
void ParseDialogTemplate(benchmark::State& state)
{
    HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(11009), RT_DIALOG);
    const void* data = LockResource(LoadResource(nullptr, found));
    const DWORD size = SizeofResource(nullptr, found);
    for (auto _ : state) {
        platform::dialog::CDialogTemplate t;
        benchmark::DoNotOptimize(t.Parse(data, size));
    }
}
BENCHMARK(ParseDialogTemplate);

// True for WM_INITDIALOG lets the system set the default focus; false for the rest leaves them to
// default dialog handling.
INT_PTR CALLBACK Quiet(HWND, UINT msg, WPARAM, LPARAM)
{
    return msg == WM_INITDIALOG;
}

// The dialog is modeless, so creation returns without a message loop, and WM_INITDIALOG is handled
// within the timed call. Destroying it in the same pass keeps windows from piling up.
void CreateAndDestroyDialog(benchmark::State& state)
{
    for (auto _ : state) {
        HWND dialog = CreateDialogParam(nullptr, MAKEINTRESOURCE(11009), nullptr, Quiet, 0);
        DestroyWindow(dialog);
    }
}
BENCHMARK(CreateAndDestroyDialog);

} // namespace

BENCHMARK_MAIN();
