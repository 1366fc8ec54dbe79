// The text view on arbitrary text: every page it reaches is laid out and drawn, the first page
// is printed into a rectangle, and the marks are stripped, all within the text's bytes.

#include "controls/CTextView.h"
#include "framework/CWinApp.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

CWinApp g_app("fuzz");

// A hidden parent: the view lays each page out as soon as it is shown.
struct CViews {
    CWnd parent;
    CTextView view;
    CViews()
    {
        parent.CreateEx(0, nullptr, "fuzz", WS_POPUP, 0, 0, 200, 120, nullptr, nullptr);
        view.Create(WS_CHILD | WS_VISIBLE, CRect(4, 4, 164, 64), &parent, 0);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CViews views;
    // Texts end at their first NUL, as every caller hands them over.
    const std::string text(reinterpret_cast<const char*>(data), size);
    CFormattedText::StripMarkup(text.c_str());
    CTextView& view = views.view;
    view.SetText(text.c_str());
    for (int page = 0; page < 200 && view.HasNextPage(); ++page)
        view.NextPage();
    while (view.HasPrevPage())
        view.PrevPage();
    if (CDC* dc = view.GetDC()) {
        const CRect rect(2, 2, 150, 50);
        CFormattedText::PrintFormattedText(dc, text.c_str(), &rect);
        view.ReleaseDC(dc);
    }
    return 0;
}
