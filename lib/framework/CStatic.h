#pragma once

// A static control ("STATIC"): a text, left-aligned, centred (SS_CENTER) or right-aligned
// (SS_RIGHT) by its style.

#include "framework/CWnd.h"

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)

public:
    BOOL Create(
        LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);
};
