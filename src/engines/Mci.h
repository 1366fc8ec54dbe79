#pragma once

// The media control interface the system plays its sounds and videos through: command strings
// sent with mciSendString, completion as MM_MCINOTIFY and position as MM_MCISIGNAL.

#include "mci/Mci.h"
