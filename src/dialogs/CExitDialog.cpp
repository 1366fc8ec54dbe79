/*
 * Shows a picture dialog whose two buttons are cells of one picture strip carrying the standard OK
 * and Cancel identifiers.
 */
#include "dialogs/CExitDialog.h"

#include "app/AppAccess.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CExitDialog, CPictureDialog)

CExitDialog::CExitDialog(CWnd* pParent)
    : CPictureDialog(IDD_EXIT, pParent)
{
    m_face.Load(app::GetGraphicPath() + "exitbox.bmp");
}

BOOL CExitDialog::OnInitDialog()
{
    CPictureDialog::OnInitDialog();
    // Only the position matters here; the strip is created one pixel square.
    const RECT at { kButtonsAt.x, kButtonsAt.y, kButtonsAt.x + 1, kButtonsAt.y + 1 };
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | CPictureMenu::kStacked
        | CPictureMenu::kPressedImage | CPictureMenu::kSizeToCell | CPictureMenu::kNotifyParent;
    if (m_buttons.Create(kStyle, at, this, 0)) {
        // Both cells measure 66 by 23, with a gap of 13 between 66 and 79.
        static constexpr CPictureMenu::ItemDef kItems[] = {
            { IDOK, { 0, 0, 66, 23 } },
            { IDCANCEL, { 79, 0, 145, 23 } },
        };
        m_buttons.SetItems(kItems, 2);
        m_buttons.SetBitmap(app::GetGraphicPath() + "buttons\\exitbox.bmp");
    }
    return TRUE;
}
