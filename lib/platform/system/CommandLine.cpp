/*
 * Walks the line once, growing one argument until an unquoted blank ends it.
 */
#include "platform/system/CommandLine.h"

namespace platform::system {

std::vector<std::string> SplitCommandLine(std::string_view line)
{
    std::vector<std::string> args;
    std::string current;
    bool inArg = false;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // Marks an argument even without characters, so "" yields an empty one.
            inArg = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
            if (inArg)
                args.push_back(std::move(current));
            // The moved-from string has no specified content.
            current.clear();
            inArg = false;
        } else {
            current += c;
            inArg = true;
        }
    }
    if (inArg)
        args.push_back(std::move(current));
    return args;
}

} // namespace platform::system
