#include "framework/CWnd.h"

#include "framework/Afx.h"
#include "framework/CToolTipFilter.h"
#include "framework/CWinApp.h"

#include <cstdio>
#include <set>
#include <string>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {

using CWndMap = CHandleMap<CWnd, HWND, &CWnd::m_hWnd>;

// The object whose window CreateEx is making; the framework's procedure attaches it when the
// new window's first message (WM_NCCREATE) arrives, so WM_CREATE already reaches the object.
thread_local CWnd* t_pWndInit = nullptr;

// The message each window procedure call is handling, for Default().
struct CurrentMessage {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
thread_local const CurrentMessage* t_pCurrent = nullptr;

constexpr char kDefaultClassName[] = "AtlasWnd";

LPCSTR DefaultClassName()
{
    static const bool registered = [] {
        WNDCLASS wc {};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = AfxWndProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kDefaultClassName;
        return ::RegisterClass(&wc) != 0;
    }();
    return registered ? kDefaultClassName : nullptr;
}

} // namespace

LRESULT AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd && message == WM_NCCREATE && t_pWndInit) {
        pWnd = t_pWndInit;
        t_pWndInit = nullptr;
        pWnd->Attach(hWnd);
    }
    if (!pWnd)
        return ::DefWindowProc(hWnd, message, wParam, lParam);

    const CurrentMessage current { hWnd, message, wParam, lParam };
    const CurrentMessage* previous = t_pCurrent;
    t_pCurrent = &current;
    const LRESULT result = pWnd->WindowProc(message, wParam, lParam);
    t_pCurrent = previous;
    if (message == WM_NCDESTROY)
        pWnd->FinishNcDestroy();
    return result;
}

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    static std::set<std::string> names;
    char name[96];
    std::snprintf(name, sizeof name, "Atlas:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor),
        static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    if (const auto it = names.find(name); it != names.end())
        return it->c_str();
    WNDCLASS wc {};
    wc.style = nClassStyle;
    wc.lpfnWndProc = AfxWndProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = name;
    if (!::RegisterClass(&wc))
        return nullptr;
    return names.insert(name).first->c_str();
}

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        // The window outlived its object: take it down, then make sure nothing points here.
        const HWND hWnd = m_hWnd;
        ::DestroyWindow(hWnd);
        CWndMap::RemovePermanent(hWnd, this);
    }
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    return FromHandleAs<CWnd>(hWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return hWnd ? CWndMap::LookupPermanent(hWnd) : nullptr;
}

BOOL CWnd::Attach(HWND hWndNew)
{
    if (m_hWnd || !hWndNew || FromHandlePermanent(hWndNew))
        return FALSE;
    m_hWnd = hWndNew;
    CWndMap::SetPermanent(hWndNew, this);
    return TRUE;
}

HWND CWnd::Detach()
{
    const HWND hWnd = m_hWnd;
    if (hWnd)
        CWndMap::RemovePermanent(hWnd, this);
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!::IsWindow(hWnd) || !Attach(hWnd))
        return FALSE;
    const auto old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    m_pfnSuper = old == &AfxWndProc ? nullptr : old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (!pParent)
        return FALSE;
    return SubclassWindow(::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)));
}

HWND CWnd::UnsubclassWindow()
{
    if (m_hWnd && m_pfnSuper)
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
    CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

namespace {

// A rectangle side's length, where a CW_USEDEFAULT start asks for the default length too.
int Extent(LONG from, LONG to)
{
    if (from == CW_USEDEFAULT)
        return CW_USEDEFAULT;
    return static_cast<int>(static_cast<int64_t>(to) - from);
}

} // namespace

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
        Extent(rect.left, rect.right), Extent(rect.top, rect.bottom),
        pParentWnd ? pParentWnd->m_hWnd : nullptr,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // One object, one window: a second Create would orphan the first window.
    if (m_hWnd)
        return FALSE;
    CREATESTRUCT cs { lpParam, AfxGetInstanceHandle(), nIDorHMenu, hWndParent, nHeight, nWidth, y,
        x, static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle };
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    if (!cs.lpszClass)
        cs.lpszClass = DefaultClassName();

    CWnd* const previous = t_pWndInit;
    t_pWndInit = this;
    const HWND hWnd
        = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style),
            cs.x, cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    const bool reached = t_pWndInit != this;
    if (!reached)
        t_pWndInit = previous;
    // Every failed creation ends in PostNcDestroy exactly once, so a caller never deletes an
    // object whose Create failed: a window that reached the object had its WM_NCDESTROY.
    if (!hWnd) {
        if (!reached)
            PostNcDestroy();
        return FALSE;
    }
    // A window of another procedure's class never saw the framework's procedure: subclass it
    // now, so the messages from here on reach the object.
    if (m_hWnd != hWnd && !SubclassWindow(hWnd)) {
        ::DestroyWindow(hWnd);
        PostNcDestroy();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    const HWND hWnd = m_hWnd;
    if (!hWnd)
        return FALSE;
    const bool permanent = FromHandlePermanent(hWnd) == this;
    // For a permanent object the window's last message detaches it (and may delete it), so
    // nothing of the object is touched after the call.
    const BOOL ok = ::DestroyWindow(hWnd);
    if (!permanent)
        m_hWnd = nullptr;
    return ok;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = DefaultClassName();
    return cs.lpszClass != nullptr;
}

void CWnd::PostNcDestroy()
{
}

void CWnd::FinishNcDestroy()
{
    if (m_hWnd)
        CWndMap::RemovePermanent(m_hWnd, this);
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
    m_pToolTips.reset();
    // The main window going away ends the program's message loop.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    PostNcDestroy();
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        LRESULT result = 0;
        if (!OnNotify(wParam, lParam, &result))
            return FALSE;
        *pResult = result;
        return TRUE;
    }
    return DispatchWindowMessage(message, wParam, lParam, pResult);
}

BOOL CWnd::DispatchWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Every WM_CTLCOLORxxx request goes to the one WM_CTLCOLOR handler.
    const bool ctlColor = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    const CMessageEntry* entry
        = FindMessageEntry(GetMessageMap(), ctlColor ? WM_CTLCOLOR : message);
    if (!entry)
        return FALSE;
    LRESULT result = 0;
    const CMessageCall call { message, wParam, lParam, 0, &result };
    if (!entry->pfn(this, call))
        return FALSE;
    *pResult = result;
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    if (!t_pCurrent || t_pCurrent->hWnd != m_hWnd)
        return 0;
    return DefWindowProc(t_pCurrent->message, t_pCurrent->wParam, t_pCurrent->lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    // Menus and accelerators send no control (and code 0 or 1); controls send their code.
    const int nCode = lParam ? HIWORD(wParam) : static_cast<int>(CN_COMMAND);
    return OnCmdMsg(nID, nCode, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (!pNMHDR)
        return FALSE;
    // Entries match the sending control's identifier; a tooltip (a pop-up) has none, so its
    // requests match identifier 0 and the tool itself is in idFrom.
    const UINT nID = pNMHDR->hwndFrom ? static_cast<UINT>(::GetDlgCtrlID(pNMHDR->hwndFrom)) : 0;
    AFX_NOTIFY notify { pResult, pNMHDR };
    return OnCmdMsg(nID, NotifyCode(pNMHDR->code), &notify);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}
