#pragma once

#include "platform/WinUser.h"

#include <string>

namespace platform::window {

// A registered window class. The name is kept by value: callers' strings may be temporary.
struct CWindowClass {
    std::string m_name;
    WNDCLASS m_wc {};
    ATOM m_atom = 0;
};

} // namespace platform::window
