#pragma once

// The tooltip of a window that called EnableToolTips. The window's OnToolHitTest names the
// tool under the mouse; this keeps exactly that one tool registered with the platform's tooltip
// control and relays the mouse messages to it, so the control shows the tip after its delay and
// asks the window for the text with TTN_NEEDTEXT.

#include "platform/controls/WinControls.h"

class CWnd;

class CToolTipFilter {
public:
    // Makes the tooltip control, owned by hOwner; Valid() tells whether that worked.
    explicit CToolTipFilter(HWND hOwner);
    ~CToolTipFilter();
    CToolTipFilter(const CToolTipFilter&) = delete;
    CToolTipFilter& operator=(const CToolTipFilter&) = delete;

    bool Valid() const { return m_hWndTip != nullptr; }
    HWND Window() const { return m_hWndTip; }

    // A mouse message for the owner or one of its children.
    void Update(const CWnd& owner, const MSG& msg);
    // The mouse went elsewhere: no tool any more.
    void Clear();

private:
    void Relay(const MSG& msg, POINT ownerPoint);

    HWND m_hWndTip = nullptr;
    INT_PTR m_hit = -1;
    TOOLINFO m_tool {};
};
