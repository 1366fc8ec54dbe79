#pragma once

// Asks whether to leave the program; its OK and Cancel picture buttons end it as IDOK or
// IDCANCEL through the ordinary dialog handling.

#include "controls/CPictureDialog.h"
#include "controls/CPictureMenu.h"

class CExitDialog : public CPictureDialog {
    DECLARE_DYNAMIC(CExitDialog)

public:
    explicit CExitDialog(CWnd* pParent);

    BOOL OnInitDialog() override;
    CPictureMenu& Buttons() { return m_buttons; }

    // Where the button strip sits in the dialog.
    static constexpr POINT kButtonsAt { 66, 71 };

private:
    CPictureMenu m_buttons;
};
