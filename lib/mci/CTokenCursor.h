#pragma once

// Walks the blank-separated words of a command's parameters, with the checks every verb needs:
// keywords compared without regard to case, and numbers that must fit their type.

#include "mci/Mci.h"

#include <cstdint>
#include <string_view>

namespace mci {

class CTokenCursor {
public:
    explicit CTokenCursor(std::string_view text)
        : m_text(text)
    {
    }

    bool AtEnd();
    // The next word without taking it; empty at the end.
    std::string_view Peek();
    std::string_view Next();
    // Takes the next word when it is `keyword`.
    bool Accept(std::string_view keyword);
    // Takes the next word as a decimal number; MCIERR_MISSING_PARAMETER at the end and
    // MCIERR_BAD_INTEGER when it is not a number or does not fit.
    MCIERROR NextUnsigned(uint64_t limit, uint64_t& value);
    MCIERROR NextSigned(int32_t& value);

private:
    void SkipBlanks();

    std::string_view m_text;
};

bool SameWord(std::string_view a, std::string_view b);

} // namespace mci
