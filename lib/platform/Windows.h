#pragma once

// The umbrella header of the Win32-like API: the system includes this one header. Each platform
// part adds its own header here.

#include "platform/Win32Types.h"
#include "platform/WinBase.h"
#include "platform/WinUser.h"
#include "platform/controls/WinControls.h"
#include "platform/dialog/WinDialog.h"
#include "platform/gdi/WinGdi.h"
#include "platform/resource/WinResource.h"
