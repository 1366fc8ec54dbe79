// Documents and pages of printer contexts.

#include "platform/gdi/CDeviceContext.h"

using platform::gdi::CPrintDevice;
using platform::gdi::FindDc;

namespace {

// Null both for a bad handle and for a context without a printer, so the functions below answer
// SP_ERROR in either case.
CPrintDevice* Printer(HDC dc)
{
    auto* d = FindDc(dc);
    return d ? d->Printer() : nullptr;
}

} // namespace

// Missing names are passed on as empty strings, so the printer device does not receive null; a
// missing `doc` is an error.
int StartDoc(HDC dc, const DOCINFO* doc)
{
    CPrintDevice* printer = Printer(dc);
    if (!printer || !doc)
        return SP_ERROR;
    return printer->StartDoc(
        doc->lpszDocName ? doc->lpszDocName : "", doc->lpszOutput ? doc->lpszOutput : "");
}

int StartPage(HDC dc)
{
    CPrintDevice* printer = Printer(dc);
    return printer ? printer->StartPage() : SP_ERROR;
}

int EndPage(HDC dc)
{
    CPrintDevice* printer = Printer(dc);
    return printer ? printer->EndPage() : SP_ERROR;
}

int EndDoc(HDC dc)
{
    CPrintDevice* printer = Printer(dc);
    return printer ? printer->EndDoc() : SP_ERROR;
}

int AbortDoc(HDC dc)
{
    CPrintDevice* printer = Printer(dc);
    return printer ? printer->AbortDoc() : SP_ERROR;
}
