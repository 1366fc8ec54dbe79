#pragma once

// The layer settings file: one line per feature class, in class order, saying whether the class
// is shown, with the class's name after it as a comment nobody reads back.

#include "framework/CString.h"
#include "framework/CWordArray.h"

#include <functional>
#include <string>
#include <string_view>

class CLayerSettingsFile {
public:
    using NameOf = std::function<CString(int classIndex)>;

    // Every class of `visible` (1 shown, 0 hidden), from 0 to its size - 1.
    static std::string Compose(const CWordArray& visible, const NameOf& nameOf);
    // Sets the classes the text names, within the size of `visible`; the others keep theirs.
    static void Read(std::string_view text, CWordArray& visible);

    static bool Save(const char* path, const CWordArray& visible, const NameOf& nameOf);
    // False, with `visible` untouched, if the file cannot be read.
    static bool Load(const char* path, CWordArray& visible);
};
