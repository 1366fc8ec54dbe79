#pragma once

// The whole-window device context (caption and frame included), released on destruction. A null
// window gives the screen's.

#include "framework/CDC.h"

class CWnd;

class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)

public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd = nullptr;
};
