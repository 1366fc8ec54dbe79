#pragma once

// Shows the wait cursor for the lifetime of the object and puts the previous cursor back.

#include "platform/WinUser.h"

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Shows the wait cursor again after something (a message box) changed it.
    void Restore();

private:
    HCURSOR m_hPrevious = nullptr;
};
