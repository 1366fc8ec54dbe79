#pragma once

// Where the data set is: the program works in the data set's folder, whose paths the
// installed settings file gives relative to it.

#include <string>

namespace app {

// The working folder when it holds "orb.ini" (as ./run starts the program there); otherwise
// the first "kestrel-atlas" folder holding one under $XDG_DATA_HOME (default ~/.local/share)
// and the folders of $XDG_DATA_DIRS (default /usr/local/share:/usr/share). Empty when none has.
std::string FindDataFolder();
// Makes the folder FindDataFolder answers the working folder; false when there is none (the
// working folder then stays, and the start-up file check says what is missing).
bool EnterDataFolder();

} // namespace app
