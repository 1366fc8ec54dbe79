#include "dialogs/CCreditsDialog.h"

IMPLEMENT_DYNAMIC(CCreditsDialog, CPagedTextDialog)

namespace {

const CPagedTextDialog::Look kCredits {
    "credits.bmp",
    "credits.txt",
    { 22, 54, 22 + 330, 54 + 320 },
    // Light text on the dark well the skin gives every paged text, as in the about box: dark
    // text would not show on it.
    PALETTERGB(247, 247, 247),
    PALETTERGB(35, 44, 82),
    { 365, 49 },
    "buttons\\pgup.bmp",
    { 365, 367 },
    "buttons\\pgdn.bmp",
};

} // namespace

CCreditsDialog::CCreditsDialog(CWnd* pParent)
    : CPagedTextDialog(kTemplate, pParent, kCredits)
{
}

CCreditsDialog::~CCreditsDialog() = default;
