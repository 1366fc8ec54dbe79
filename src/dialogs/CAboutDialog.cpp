#include "dialogs/CAboutDialog.h"

#include "app/AppAccess.h"

IMPLEMENT_DYNAMIC(CAboutDialog, CPagedTextDialog)

BEGIN_MESSAGE_MAP(CAboutDialog, CPagedTextDialog)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace {

const CPagedTextDialog::Look kAbout {
    "about.bmp",
    "about.txt",
    { 20, 75, 20 + 250, 75 + 230 },
    PALETTERGB(247, 247, 247),
    PALETTERGB(35, 44, 82),
    { 268, 79 },
    "buttons\\pgupab.bmp",
    { 268, 297 },
    "buttons\\pgdnab.bmp",
};

constexpr RECT kVersionBox { 240, 4, 240 + 64, 4 + 16 };

} // namespace

CAboutDialog::CAboutDialog(CWnd* pParent)
    : CPagedTextDialog(kTemplate, pParent, kAbout)
{
}

CAboutDialog::~CAboutDialog() = default;

BOOL CAboutDialog::OnInitDialog()
{
    CPagedTextDialog::OnInitDialog();
    // Over the face's title strip, in the text's own light colour.
    m_version.SetTransparent(TRUE);
    m_version.SetColours(kAbout.textColour, kAbout.backColour);
    m_version.SetPalette(app::GetAppPalette());
    m_version.SetFont(Font() ? static_cast<HFONT>(Font()->m_hObject) : nullptr, FALSE);
    if (m_version.Create("", WS_CHILD | WS_VISIBLE | SS_RIGHT, kVersionBox, this))
        m_version.SetText(kVersion);
    return TRUE;
}

// The version label sits on the face's title strip: its letters in the text's light colour with
// nothing painted behind them, where the dialog's default answer would give dark letters on a
// light box.
HBRUSH CAboutDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd && m_version.m_hWnd && pWnd->m_hWnd == m_version.m_hWnd) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(kAbout.textColour);
        return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
    }
    return CPagedTextDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
