/*
 * Keeps the map host, a child window, stretched over the client area and passes on to it what
 * menus, add-on modules and other programs ask for. Commands reach OnCommand first, which takes
 * the module and pan ranges, and then the message map, whose own command entries send all but the
 * help index to the map host. Module messages enter through OnModuleMessage and end in the frame's
 * own shadow and position methods. The map host may be absent, so calls into it here test
 * MapHostExists. Closing takes more than one WM_CLOSE, steered by m_closeConfirmed.
 */
#include "app/CMainFrame.h"

#include "app/AppAccess.h"
#include "app/CAtlasApp.h"
#include "app/CSuitcaseLink.h"
#include "app/ModuleProtocol.h"
#include "dialogs/CExitDialog.h"
#include "framework/Afx.h"
#include "framework/CClientDC.h"
#include "resource.h"

#include <cstdio>
#include <iterator>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

namespace {

// Set when the first frame is made, before any module can send it.
UINT g_moduleMessage = 0;

// The operation codes are the module protocol's, as modules see them.
using app::kModuleMessageName;
using app::kModuleRemoteCodes;
using atlasmodule::Code;

} // namespace

// 32812 is left out of the ranges on either side because the frame answers it itself in
// OnHelpIndex; a range that covered it higher up would take the command first.
BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_QUERYNEWPALETTE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_REGISTERED_MESSAGE(g_moduleMessage, OnModuleMessage)
ON_COMMAND_RANGE(32772, 32775, OnMapHostCommand)
ON_COMMAND_RANGE(32777, 32777, OnMapHostCommand)
ON_COMMAND_RANGE(32781, 32788, OnMapHostCommand)
ON_COMMAND_RANGE(32794, 32797, OnMapHostCommand)
ON_COMMAND_RANGE(ID_HELP_BUTTON, ID_HELP_BUTTON, OnMapHostCommand)
ON_COMMAND_RANGE(32811, 32811, OnMapHostCommand)
ON_COMMAND(32812, OnHelpIndex)
ON_COMMAND_RANGE(32813, 32814, OnMapHostCommand)
ON_COMMAND_RANGE(ID_CLOSE_FLOATER, ID_CLOSE_FLOATER, OnMapHostCommand)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
{
    // The message map entry for modules goes by g_moduleMessage, so the number must be in place
    // before the window receives messages.
    g_moduleMessage = ModuleMessage();
}

UINT CMainFrame::ModuleMessage()
{
    static const UINT message = ::RegisterWindowMessage(kModuleMessageName);
    return message;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style = WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    // A screen of 640 by 480 or less in either direction opens the frame maximized; 800 by 600
    // does not.
    if (::GetSystemMetrics(SM_CXSCREEN) <= 640 || ::GetSystemMetrics(SM_CYSCREEN) <= 480)
        cs.style |= WS_MAXIMIZE;
    return CFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    CString title;
    if (title.LoadString(IDS_FRAME_TITLE))
        SetWindowText(title);
    const CRect area(0, 0, m_width, m_height);
    // A map host that can't be made doesn't stop the frame; the map operations then answer FALSE.
    // The area can still be empty here, as both sizes start at 0, and OnSize fits the host later.
    if (m_mapHost.Create(nullptr, "AtlasFrm", WS_CHILD | WS_CLIPCHILDREN, area, this, 0))
        m_mapHost.ShowWindow(SW_SHOW);
    ServeOtherPrograms();
    return 0;
}

// The guided tour and other programs of the user reach the frame through the module message
// alone; without a private runtime folder they cannot, and the atlas runs on without them.
void CMainFrame::ServeOtherPrograms()
{
    ::DescribeRemoteMessage(ModuleMessage(), kModuleRemoteCodes, std::size(kModuleRemoteCodes));
    if (!::ServeRemoteMessages())
        std::fprintf(stderr, "other programs cannot reach the atlas: no private runtime folder\n");
}

// Remote requests stop before the base class handles the destruction, so that none is served by a
// frame being taken down.
void CMainFrame::OnDestroy()
{
    ::StopServingRemoteMessages();
    CFrameWnd::OnDestroy();
}

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    // Minimizing is ignored, so m_width and m_height keep the last real size.
    if (nType != SIZE_RESTORED && nType != SIZE_MAXIMIZED)
        return;
    m_width = cx;
    m_height = cy;
    if (m_width >= 1 && m_height >= 1 && MapHostExists())
        m_mapHost.MoveWindow(0, 0, m_width, m_height, TRUE);
}

BOOL CMainFrame::OnQueryNewPalette()
{
    HPALETTE palette = app::GetAppPalette();
    if (palette) {
        CClientDC dc(this);
        HPALETTE previous = ::SelectPalette(dc, palette, FALSE);
        const UINT mapped = ::RealizePalette(dc);
        ::SelectPalette(dc, previous, FALSE);
        // RealizePalette returns how many entries changed; with 0 the base class decides the
        // answer.
        if (mapped)
            return TRUE;
    }
    return CFrameWnd::OnQueryNewPalette();
}

void CMainFrame::OnClose()
{
    if (!m_closeConfirmed) {
        // A second request while the question is open is the same question.
        if (m_asking)
            return;
        m_asking = TRUE;
        CExitDialog dialog(this);
        // DoModal runs its own message loop, so another WM_CLOSE can arrive before it returns;
        // m_asking catches that one. Any answer but IDOK leaves the frame open and the question
        // can be asked again.
        const INT_PTR answer = dialog.DoModal();
        m_asking = FALSE;
        if (answer == IDOK) {
            m_closeConfirmed = TRUE;
            // The close is posted, not carried on here, so the dialog is gone before the next
            // pass, which skips the question.
            PostMessage(WM_CLOSE);
        }
        return;
    }
    // A map still being drawn is stopped first and the close comes round again.
    if (MapHostExists() && m_mapHost.IsDrawing() && m_mapHost.StopDrawing()) {
        PostMessage(WM_CLOSE);
        return;
    }
    // Confirmed: the application writes its settings and the frame goes.
    CFrameWnd::OnClose();
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only the low word is the command; returning TRUE for the two ranges ends the routing before
    // the message map sees them.
    const UINT id = LOWORD(wParam);
    if (id >= ID_MODULE_FIRST && id <= ID_MODULE_LAST) {
        RunModuleItem(id);
        return TRUE;
    }
    if (id >= ID_PAN_FIRST && id <= ID_PAN_LAST) {
        OnMapHostCommand(id);
        return TRUE;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

void CMainFrame::RunModuleItem(UINT nID)
{
    // Ten ids belong to each module: ID_MODULE_FIRST + 23 gives k = 23, which runs item 3 of
    // module 2, both counted from 0.
    const int k = int(nID) - ID_MODULE_FIRST;
    if (MapHostExists())
        m_mapHost.HideDropDowns();
    const CAtlasApp* atlas = CAtlasApp::Get();
    if (CSuitcaseLink* suitcase = atlas ? atlas->GetSuitcaseLink() : nullptr)
        suitcase->RunItem(k / 10, k % 10);
}

void CMainFrame::OnMapHostCommand(UINT nID)
{
    if (MapHostExists())
        m_mapHost.SendMessage(WM_COMMAND, nID, 0);
}

void CMainFrame::OnHelpIndex()
{
    if (CWinApp* application = AfxGetApp())
        application->WinHelp(0, HELP_CONTENTS);
}

LRESULT CMainFrame::ShadowRequest(WPARAM code, HWND window)
{
    // The wrapper only serves to reach the shadow methods, which store the window's handle and not
    // the CWnd pointer.
    CWnd* wrapped = CWnd::FromHandle(window);
    if (!wrapped)
        return 0;
    if (code == Code::kAddShadow)
        AddShadow(wrapped);
    else if (code == Code::kRemoveShadow)
        RemoveShadow(wrapped);
    else if (code == Code::kHideShadow)
        HideShadow(wrapped, TRUE);
    else
        ShowShadow(wrapped, TRUE);
    return 0;
}

LRESULT CMainFrame::OnModuleMessage(WPARAM code, LPARAM argument)
{
    // Except for kShowPlaceMedia, whose argument is a plain number and may be 0, the argument is a
    // pointer or window handle, so 0 is turned away before the casts below.
    if (code > Code::kShowPlaceMedia || (code != Code::kShowPlaceMedia && argument == 0))
        return 0;
    switch (code) {
    case Code::kAddShadow:
    case Code::kRemoveShadow:
    case Code::kHideShadow:
    case Code::kShowShadow:
        return ShadowRequest(code, reinterpret_cast<HWND>(argument));
    case Code::kSetView: {
        // The argument points to three doubles in the order longitude, latitude, extent, the same
        // size kModuleRemoteCodes declares for a sender in another process. The sender gets 0
        // whether or not the map moved.
        const auto* view = reinterpret_cast<const double*>(argument);
        SetPosition(view[0], view[1], view[2]);
        return 0;
    }
    case Code::kGetView: {
        auto* view = reinterpret_cast<double*>(argument);
        GetPosition(view[0], view[1], view[2]);
        return 0;
    }
    case Code::kCompassRect:
        return MapHostExists() && m_mapHost.GetCompassRect(reinterpret_cast<RECT*>(argument));
    case Code::kMenuBarRect:
        return MapHostExists() && m_mapHost.GetMenuBarRect(reinterpret_cast<RECT*>(argument));
    default:
        if (MapHostExists())
            m_mapHost.ShowPlaceMedia(DWORD(argument));
        return 0;
    }
}

void CMainFrame::AddShadow(CWnd* window)
{
    if (window)
        m_shadows.Add(window->m_hWnd);
}

void CMainFrame::RemoveShadow(CWnd* window)
{
    if (window)
        m_shadows.Remove(window->m_hWnd);
}

void CMainFrame::HideShadow(CWnd* window, BOOL invalidate)
{
    if (window)
        m_shadows.Hide(window->m_hWnd, invalidate);
}

void CMainFrame::ShowShadow(CWnd* window, BOOL invalidate)
{
    if (window)
        m_shadows.Show(window->m_hWnd, invalidate);
}

void CMainFrame::HideAllShadows(BOOL invalidate)
{
    m_shadows.HideAll(invalidate);
}

void CMainFrame::ShowAllShadows(BOOL invalidate)
{
    m_shadows.ShowAll(invalidate);
}

void CMainFrame::DiscardShadows()
{
    m_shadows.Discard();
}

BOOL CMainFrame::GetPosition(double& longitude, double& latitude, double& extent)
{
    // Without a map host the three outputs are left as the caller had them, so the result must be
    // checked before they are used.
    return MapHostExists() && m_mapHost.GetPosition(&longitude, &latitude, &extent);
}

BOOL CMainFrame::SetPosition(double longitude, double latitude, double extent)
{
    return MapHostExists() && m_mapHost.SetPosition(longitude, latitude, extent);
}

BOOL CMainFrame::GoTo(double longitude, double latitude, int zoomLevel)
{
    return MapHostExists() && m_mapHost.GoToLevel(longitude, latitude, zoomLevel);
}
