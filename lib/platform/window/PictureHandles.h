#pragma once

// Cursor and icon handles made from cursor or icon files, and what they show.

#include "platform/WinUser.h"
#include "platform/backend/Backend.h"

#include <cstddef>
#include <cstdint>

namespace platform::window {

// A handle for the picture in a cursor (`cursor`) or icon file; null when the bytes are not one.
// Handles live as long as the program, as shared resource handles do.
HCURSOR CreatePictureHandle(const uint8_t* data, size_t size, bool cursor);
// The picture of a handle made from a file; null for stock cursors and icons.
const backend::CursorImage* PictureOf(HCURSOR handle);

} // namespace platform::window
