#pragma once

// The answer to a tooltip's request for its text: the string resource the tool's identifier
// names (the control identifier when the tool is a window), at most 79 characters of it.

#include "platform/controls/WinControls.h"

namespace controls {

// True when `header` was the text request and it has been answered.
bool AnswerToolTipText(NMHDR* header);

} // namespace controls
