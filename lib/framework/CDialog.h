#pragma once

// A dialog made from a template of the resource script. DoModal runs it in the dialog manager's
// nested loop (owner disabled; Enter gives the default button's command, IDOK without one, and
// Esc IDCANCEL; the application's PreTranslateMessage, tooltips included, sees every message)
// and answers the EndDialog value, -1 when the dialog could not be made; Create makes it
// modeless. The object's message table sees the dialog's messages from WM_SETFONT (or
// WM_INITDIALOG) on.

#include "framework/CWnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

    virtual INT_PTR DoModal();
    // Runs DoModal on a template in memory, which the caller keeps until the dialog ends.
    BOOL InitModalIndirect(const void* lpDialogTemplate, CWnd* pParentWnd = nullptr);
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);

    // Answers TRUE to have the focus put on the first control.
    virtual BOOL OnInitDialog();
    // The font the template names, before the controls are made.
    virtual void OnSetFont(CFont* pFont);
    virtual void OnOK();
    virtual void OnCancel();
    // A modeless dialog's keyboard interface (Tab, Enter, Esc) on messages from the
    // application's loop.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LPCSTR m_lpszTemplateName = nullptr;
    const void* m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;

    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    LRESULT HandleSetFont(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    friend INT_PTR AfxDlgProc(HWND, UINT, WPARAM, LPARAM);

    // The template's bytes and the module holding them, or nullptr.
    const void* FindTemplate(HINSTANCE* pModule) const;
    HWND OwnerWindow() const;
};

// The dialog procedure the framework gives the dialog manager: it attaches the CDialog being
// made to its window on the dialog's first message.
INT_PTR AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
