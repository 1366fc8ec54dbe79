// A program built on the framework's main(): its application object starts a frame that closes
// itself once the message loop runs; the exit code is 0 only when the whole life ran in order.

#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"

#include <cstring>

namespace {

class CClosingFrame : public CFrameWnd {
protected:
    int OnCreate(LPCREATESTRUCT cs)
    {
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        PostMessage(WM_CLOSE);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CClosingFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

class CMainProgramApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        m_started = m_pszExeName && std::strstr(m_pszHelpFilePath, ".HLP");
        auto* frame = new CClosingFrame;
        if (!frame->Create(nullptr, "main program"))
            return FALSE;
        m_pMainWnd = frame;
        frame->ShowWindow(m_nCmdShow);
        return TRUE;
    }
    // InitInstance saw its names, the frame's closing ended the loop, and WM_QUIT carried 0.
    int ExitInstance() override
    {
        return m_started && !m_pMainWnd && CWinApp::ExitInstance() == 0 ? 0 : 1;
    }

private:
    bool m_started = false;
};

CMainProgramApp g_app;

} // namespace
