#pragma once

// The page layout the picture-bearing floaters print: the printable part of the page split
// into a picture area and a text area (above and below on a portrait page, side by side on a
// landscape one), each shrunk by a sixteenth on every side, and a content picture printed
// framed and shadowed into its area.

#include "framework/CRect.h"

class CDC;

namespace multimedia {

struct PrintAreas {
    CRect picture;
    CRect text;
};

// The page's picture and text areas, shrunk.
PrintAreas SplitPrintPage(const CRect& page);
// Decodes the FIF picture at `path` at print size and prints it fitted, framed and shadowed
// into `area`; nothing when it cannot be decoded.
void PrintFramedPicture(CDC* printer, const CRect& area, const char* path);

} // namespace multimedia
