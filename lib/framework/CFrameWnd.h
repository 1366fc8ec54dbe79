#pragma once

// A top-level frame window. It routes a command it has no handler for on to the application
// object, closes the program when it is the main window and the application agrees, and
// deletes itself once its window is gone, so frames are made with new.

#include "framework/CWnd.h"
#include "framework/FrameworkIds.h"

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)

public:
    // Lets the window system choose position and size.
    static constexpr RECT rectDefault = { CW_USEDEFAULT, CW_USEDEFAULT, 0, 0 };

    CFrameWnd() = default;

    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, DWORD dwExStyle = 0);
    // Creates the frame with the resources numbered nIDResource: its icon and keyboard
    // accelerators (when the resources have them) and its title (the string resource's text up
    // to its first '\n').
    virtual BOOL LoadFrame(UINT nIDResource,
        DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* pParentWnd = nullptr);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;
    // Turns the frame's accelerator keys into commands while the frame is enabled.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;

    HACCEL m_hAccelTable = nullptr;

protected:
    void OnClose();
    // The session ends: the main window's application saves what it keeps (no question can be
    // asked any more), then the main window goes, which ends the program.
    BOOL OnQueryEndSession();
    void OnEndSession(BOOL bEnding);
    // The F1 command: opens the help file at its contents.
    void OnContextHelp();

    DECLARE_MESSAGE_MAP()

private:
    UINT m_nIDResource = 0;
};
