#pragma once

// A one-line edit control ("EDIT").

#include "framework/CWnd.h"
#include "platform/controls/WinControls.h"

// void memberFxn(): the text of edit `id` changed (typed, pasted, cut or set).
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Characters the user may type or paste; 0 lifts the limit.
    void LimitText(int nChars = 0);
    void SetLimitText(UINT nMax);
    UINT GetLimitText() const;
    // The selection's start and end (the end exclusive).
    DWORD GetSel() const;
    void GetSel(int& nStartChar, int& nEndChar) const;
    // nStartChar -1 removes the selection; nEndChar -1 is the text's end.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
    void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE);
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    // Puts back what the last change (a run of typing counts as one) replaced; again, redoes it.
    BOOL Undo();
    BOOL CanUndo() const;
    void Clear();
    void Copy();
    void Cut();
    void Paste();
};
