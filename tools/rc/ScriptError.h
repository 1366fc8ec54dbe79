#pragma once

#include "Token.h"

#include <string>

namespace rc {

// The first fault in a script. Thrown inside the compiler only: CompileScript catches it and
// turns it into "file:line: message", so nothing is thrown across the library's entry points.
struct ScriptError {
    int file = -1; // -1: no place in the script (a failure on the command line)
    int line = 0;
    std::string message;

    static ScriptError At(const Token& t, std::string message)
    {
        return { t.file, t.line, std::move(message) };
    }
};

} // namespace rc
