// Frames of the remote message socket, with any bytes: a frame read whole writes back to the
// same bytes, and the reader never claims more than it was given.

#include "platform/remote/CRemoteFrame.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using platform::remote::CRemoteFrame;
    CRemoteFrame frame;
    size_t used = 0;
    if (CRemoteFrame::Read({ data, size }, frame, used) != CRemoteFrame::Status::kComplete)
        return 0;
    if (used > size)
        __builtin_trap();
    const std::vector<uint8_t> again = frame.Encode();
    if (again.size() != used || !std::equal(again.begin(), again.end(), data))
        __builtin_trap();
    return 0;
}
