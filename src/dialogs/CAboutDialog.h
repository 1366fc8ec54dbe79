#pragma once

// The about text page by page in light letters on the dark face, with the program's version.

#include "controls/CPictureLabel.h"
#include "dialogs/CPagedTextDialog.h"

class CAboutDialog : public CPagedTextDialog {
    DECLARE_DYNAMIC(CAboutDialog)

public:
    static constexpr UINT kTemplate = 11014;
    static constexpr const char* kVersion = "v1.0";

    explicit CAboutDialog(CWnd* pParent);
    ~CAboutDialog() override;

    BOOL OnInitDialog() override;
    CPictureLabel& VersionLabel() { return m_version; }

protected:
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    CPictureLabel m_version;
};
