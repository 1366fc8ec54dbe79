// The dialog template reader over hostile bytes: a resource library's templates are read with
// the same entry point before any window is made from them.
#include "platform/dialog/CDialogTemplate.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::dialog::CDialogTemplate t;
    // Refusing the bytes is a right answer; reading past them is the fault looked for.
    static_cast<void>(t.Parse(data, size));
    return 0;
}
