#pragma once

// Whether a window object has a live window: the panels and floaters of the map come and go.

#include "framework/CWnd.h"

namespace map {

inline bool Exists(const CWnd& window)
{
    return window.m_hWnd && ::IsWindow(window.m_hWnd);
}

} // namespace map
