#include "framework/CDialog.h"

#include "framework/Afx.h"
#include "framework/CWinApp.h"
#include "platform/dialog/WinDialog.h"
#include "platform/resource/WinResource.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_MESSAGE(WM_SETFONT, HandleSetFont)
END_MESSAGE_MAP()

namespace {

// The dialog DoModal or Create is making; AfxDlgProc attaches it to the first dialog window
// that calls it.
thread_local CDialog* t_pDialogInit = nullptr;

// The messages whose answer a dialog procedure returns itself rather than through
// DWLP_MSGRESULT.
bool AnswersDirectly(UINT message)
{
    return message == WM_INITDIALOG
        || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        || message == WM_COMPAREITEM || message == WM_VKEYTOITEM || message == WM_CHARTOITEM;
}

// Sets t_pDialogInit for the length of one dialog manager call.
class CDialogInitScope {
public:
    explicit CDialogInitScope(CDialog* pDialog)
        : m_previous(t_pDialogInit)
        , m_pDialog(pDialog)
    {
        t_pDialogInit = pDialog;
    }
    ~CDialogInitScope()
    {
        // Still pending means the dialog manager never called back: it made no dialog.
        if (t_pDialogInit == m_pDialog)
            t_pDialogInit = m_previous;
    }
    CDialogInitScope(const CDialogInitScope&) = delete;
    CDialogInitScope& operator=(const CDialogInitScope&) = delete;

private:
    CDialog* m_previous;
    CDialog* m_pDialog;
};

// The framework's pre-translation (tooltips, the windows' own PreTranslateMessage) for the
// messages of the dialog manager's modal loop, set while any modal dialog runs.
thread_local int t_modalDepth = 0;

bool PreTranslateModal(MSG* pMsg)
{
    if (CWinApp* app = AfxGetApp())
        return app->PreTranslateMessage(pMsg);
    CWnd::FilterToolTipMessage(pMsg);
    return false;
}

class CModalFilterScope {
public:
    CModalFilterScope()
    {
        if (t_modalDepth++ == 0)
            platform::dialog::SetModalMessageFilter(&PreTranslateModal);
    }
    ~CModalFilterScope()
    {
        if (--t_modalDepth == 0)
            platform::dialog::SetModalMessageFilter(nullptr);
    }
    CModalFilterScope(const CModalFilterScope&) = delete;
    CModalFilterScope& operator=(const CModalFilterScope&) = delete;
};

} // namespace

INT_PTR AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Once attached, the dialog's messages reach the object through the framework's window
    // procedure first; what it leaves comes here by way of the dialog defaults, with nothing
    // left to do.
    if (CWnd::FromHandlePermanent(hWnd) || !t_pDialogInit)
        return FALSE;
    CDialog* pDialog = t_pDialogInit;
    t_pDialogInit = nullptr;
    if (!pDialog->SubclassWindow(hWnd))
        return FALSE;
    // This first message arrived before the subclassing: hand it to the object now.
    const LRESULT result = AfxWndProc(hWnd, message, wParam, lParam);
    if (AnswersDirectly(message))
        return result;
    ::SetWindowLongPtr(hWnd, DWLP_MSGRESULT, result);
    return TRUE;
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate))
    , m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName)
    , m_pParentWnd(pParentWnd)
{
}

BOOL CDialog::InitModalIndirect(const void* lpDialogTemplate, CWnd* pParentWnd)
{
    m_lpDialogTemplate = lpDialogTemplate;
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

const void* CDialog::FindTemplate(HINSTANCE* pModule) const
{
    if (m_lpDialogTemplate) {
        *pModule = nullptr;
        return m_lpDialogTemplate;
    }
    if (!m_lpszTemplateName)
        return nullptr;
    const HRSRC found = framework::LoadFromResourceModules([&](HINSTANCE module) {
        const HRSRC resource = ::FindResource(module, m_lpszTemplateName, RT_DIALOG);
        if (resource)
            *pModule = module;
        return resource;
    });
    return found ? ::LockResource(::LoadResource(*pModule, found)) : nullptr;
}

HWND CDialog::OwnerWindow() const
{
    if (m_pParentWnd)
        return m_pParentWnd->m_hWnd;
    CWnd* pMain = AfxGetMainWnd();
    return pMain ? pMain->m_hWnd : nullptr;
}

INT_PTR CDialog::DoModal()
{
    HINSTANCE module = nullptr;
    const void* dialogTemplate = FindTemplate(&module);
    if (!dialogTemplate || m_hWnd)
        return -1;
    const CModalFilterScope filter;
    const CDialogInitScope scope(this);
    return ::DialogBoxIndirectParam(module, static_cast<LPCDLGTEMPLATE>(dialogTemplate),
        OwnerWindow(), AfxDlgProc, reinterpret_cast<LPARAM>(this));
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd)
{
    if (m_hWnd)
        return FALSE;
    m_lpszTemplateName = lpszTemplateName;
    m_pParentWnd = pParentWnd;
    HINSTANCE module = nullptr;
    const void* dialogTemplate = FindTemplate(&module);
    if (!dialogTemplate)
        return FALSE;
    const CDialogInitScope scope(this);
    const HWND hWnd
        = ::CreateDialogIndirectParam(module, static_cast<LPCDLGTEMPLATE>(dialogTemplate),
            OwnerWindow(), AfxDlgProc, reinterpret_cast<LPARAM>(this));
    return hWnd != nullptr && hWnd == m_hWnd;
}

void CDialog::EndDialog(int nResult)
{
    if (m_hWnd)
        ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog()
{
    return TRUE;
}

void CDialog::OnSetFont(CFont*)
{
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    const bool key = pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST;
    return key && m_hWnd && ::IsDialogMessage(m_hWnd, pMsg);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}

LRESULT CDialog::HandleSetFont(WPARAM wParam, LPARAM)
{
    OnSetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)));
    return Default();
}
