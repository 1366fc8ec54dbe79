#pragma once

// The credits of the data set's sources page by page, dark letters on the light face.

#include "dialogs/CPagedTextDialog.h"

class CCreditsDialog : public CPagedTextDialog {
    DECLARE_DYNAMIC(CCreditsDialog)

public:
    static constexpr UINT kTemplate = 11013;

    explicit CCreditsDialog(CWnd* pParent);
    ~CCreditsDialog() override;
};
