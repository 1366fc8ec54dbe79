#pragma once

// The colour settings file: a line for the sea, then one line per feature class in class order,
// each with its number, its colour as six hexadecimal digits (blue, green, red), an unused
// second colour, and its name as a comment nobody reads back. Colours come back
// palette-relative.

#include "framework/CDWordArray.h"
#include "framework/CString.h"

#include <functional>
#include <string>
#include <string_view>

class CColourSettingsFile {
public:
    using NameOf = std::function<CString(int classIndex)>;
    static constexpr int kSea = -1;

    static std::string Compose(
        const CDWordArray& colours, COLORREF sea, const CString& seaName, const NameOf& nameOf);
    // Sets the sea and the classes the text names, within the size of `colours`.
    static void Read(std::string_view text, CDWordArray& colours, COLORREF& sea);

    static bool Save(const char* path, const CDWordArray& colours, COLORREF sea,
        const CString& seaName, const NameOf& nameOf);
    // False, with nothing changed, if the file cannot be read.
    static bool Load(const char* path, CDWordArray& colours, COLORREF& sea);
};
