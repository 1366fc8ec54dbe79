#pragma once

// Takes a command string apart. Device names may contain spaces, as the paths the system sends
// do: a name is matched whole against the devices that are open (the longest one that fits
// wins), or may be written in double quotes. An "open" takes the rest of the command as its path
// unless the rest ends in open parameters and the path before them names a file, so text inside
// a path can never turn into parameters of its own.

#include "mci/CCommand.h"
#include "mci/Mci.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mci {

class CCommandParser {
public:
    using FileExists = std::function<bool(const std::string&)>;

    CCommandParser(std::vector<std::string> deviceNames, FileExists fileExists);

    // 0 with `command` filled in, or the error that says what is wrong with the text.
    [[nodiscard]] MCIERROR Parse(std::string_view text, CCommand& command) const;

private:
    MCIERROR ParseOpen(std::string_view rest, CCommand& command) const;
    MCIERROR SplitDevice(
        std::string_view rest, std::string& device, std::string_view& parameters) const;

    std::vector<std::string> m_deviceNames;
    FileExists m_fileExists;
};

} // namespace mci
