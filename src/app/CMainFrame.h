#pragma once

// The program's only top-level window: a fixed frame whose client area is the map host. It
// realises the program palette, routes every command, keeps the drop shadows, answers the
// add-on module message and asks before it closes.

#include "floaters/CShadowList.h"
#include "framework/CFrameWnd.h"
#include "map/CMapLayer.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)

public:
    CMainFrame();
    ~CMainFrame() override = default;

    // The message add-on modules send the main window ("KestrelWorldAtlas").
    static UINT ModuleMessage();

    void AddShadow(CWnd* window);
    void RemoveShadow(CWnd* window);
    void HideShadow(CWnd* window, BOOL invalidate);
    void ShowShadow(CWnd* window, BOOL invalidate);
    void HideAllShadows(BOOL invalidate);
    void ShowAllShadows(BOOL invalidate);
    void DiscardShadows();
    CShadowList& Shadows() { return m_shadows; }

    // The map operations; each reaches the map window through the map host and does nothing
    // (false) while there is no map window to reach.
    BOOL GetPosition(double& longitude, double& latitude, double& extent);
    BOOL SetPosition(double longitude, double latitude, double extent);
    BOOL GoTo(double longitude, double latitude, int zoomLevel);

    CMapLayer& MapHost() { return m_mapHost; }
    BOOL CloseConfirmed() const { return m_closeConfirmed; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnQueryNewPalette();
    void OnClose();
    void OnDestroy();
    LRESULT OnModuleMessage(WPARAM code, LPARAM argument);
    // Commands the map host executes.
    void OnMapHostCommand(UINT nID);
    void OnHelpIndex();
    DECLARE_MESSAGE_MAP()

private:
    BOOL MapHostExists() const { return m_mapHost.m_hWnd != nullptr; }
    void ServeOtherPrograms();
    LRESULT ShadowRequest(WPARAM code, HWND window);
    void RunModuleItem(UINT nID);

    CShadowList m_shadows;
    CMapLayer m_mapHost;
    int m_width = 0;
    int m_height = 0;
    BOOL m_closeConfirmed = FALSE;
    BOOL m_asking = FALSE;
};
