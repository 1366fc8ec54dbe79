#pragma once

// Command identifiers and style bits the framework itself gives meaning to.

#include "platform/Win32Types.h"

// The help file's contents and the context help (F1) commands.
constexpr UINT ID_HELP_INDEX = 0xE142;
constexpr UINT ID_CONTEXT_HELP = 0xE146;

// A frame style bit (in the low word, which the window system ignores): the frame's title
// names what it shows.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
