/*
 * Asks the CUPS scheduler about print queues and hands it files to print. Each lookup fetches a
 * destination, reads it and frees it before returning, so nothing is cached between calls.
 */
#include "platform/gdi/print/CCupsQueue.h"

#include "platform/gdi/WinGdi.h"

#include <cstring>
#include <cups/cups.h>

namespace platform::gdi {

bool CCupsQueue::Exists(const std::string& name)
{
    if (name.empty())
        return false;
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
    if (!dest)
        return false;
    cupsFreeDests(1, dest);
    return true;
}

std::string CCupsQueue::DefaultName()
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest)
        return {};
    // The name belongs to dest, so it is copied before cupsFreeDests releases it.
    std::string name = dest->name ? dest->name : "";
    cupsFreeDests(1, dest);
    return name;
}

bool CCupsQueue::DefaultLandscape(const std::string& name)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
    if (!dest)
        return false;
    // The value points into dest's options, so it is compared before dest is freed; it is null
    // when the option is not set, which counts as not landscape.
    const char* value = cupsGetOption("orientation-requested", dest->num_options, dest->options);
    // IPP's orientations: 4 landscape, 5 reverse landscape.
    const bool landscape = value && (std::strcmp(value, "4") == 0 || std::strcmp(value, "5") == 0);
    cupsFreeDests(1, dest);
    return landscape;
}

int CCupsQueue::Print(const std::string& name, const std::string& file, const std::string& title)
{
    return cupsPrintFile(
        name.c_str(), file.c_str(), title.empty() ? "Document" : title.c_str(), 0, nullptr);
}

std::string CupsDefaultPrinterEntry()
{
    // A queue called Office gives "Office,WINSPOOL,CUPS:"; with no default queue the whole entry
    // is empty.
    const std::string name = CCupsQueue::DefaultName();
    return name.empty() ? std::string() : name + ",WINSPOOL,CUPS:";
}

} // namespace platform::gdi
