// Any bytes as a command string: the parser answers a result and never reads past the text.
#include "mci/CCommandParser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const mci::CCommandParser parser(
        { "c:\\atlas\\video\\my clip.avi", "title", "C:\\sounds\\a b.wav" },
        [](const std::string& path) { return path == "c:\\x y.wav" || path == "clip.avi"; });
    mci::CCommand command;
    // Any answer will do; what counts is getting one without a fault.
    [[maybe_unused]] const MCIERROR error
        = parser.Parse(std::string_view(reinterpret_cast<const char*>(data), size), command);
    return 0;
}
