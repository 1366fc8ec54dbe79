/*
 * Loads a text file into a text view and pages through it with two one-button picture strips.
 * OnInitDialog builds the controls and then passes the result of ReadText to SetText; a button
 * press arrives in OnCommand, which turns the page. Both paths end in UpdatePageButtons, so the
 * buttons follow the view's present page. A control that could not be created is skipped by the
 * window checks and does not end the dialog.
 */
#include "dialogs/CPagedTextDialog.h"

#include "app/AppAccess.h"
#include "framework/CFont.h"
#include "platform/WinBase.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

IMPLEMENT_DYNAMIC(CPagedTextDialog, CPictureDialog)

BEGIN_MESSAGE_MAP(CPagedTextDialog, CPictureDialog)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr DWORD kPageStripStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | CPictureMenu::kStacked
    | CPictureMenu::kPressedImage | CPictureMenu::kDisabledImage | CPictureMenu::kSizeToCell
    | CPictureMenu::kNotifyParent;

} // namespace

// The look is kept by reference, not copied, so it must outlive the dialog.
CPagedTextDialog::CPagedTextDialog(UINT nIDTemplate, CWnd* pParent, const Look& look)
    : CPictureDialog(nIDTemplate, pParent)
    , m_look(look)
{
}

CPagedTextDialog::~CPagedTextDialog() = default;

BOOL CPagedTextDialog::OnInitDialog()
{
    m_face.Load(app::GetGraphicPath() + m_look.face);
    CPictureDialog::OnInitDialog();
    HFONT font = app::GetScreenFont();
    // The stock font stands in when the application has none; stock objects need no deletion.
    m_pFont = CFont::FromHandle(font ? font : static_cast<HFONT>(::GetStockObject(SYSTEM_FONT)));
    const RECT& box = m_look.textBox;
    if (m_textBox.Create(WS_CHILD | WS_VISIBLE, box, this, 0)) {
        m_textBox.SetPalette(CPalette::FromHandle(app::GetAppPalette()));
        m_textBox.SetTextColour(m_look.textColour);
        m_textBox.SetBackColour(m_look.backColour);
        m_textBox.SetFont(m_pFont, FALSE);
    }
    MakePageStrip(m_pageUp, m_look.pageUpAt, kPreviousPage, m_look.pageUpPicture);
    MakePageStrip(m_pageDown, m_look.pageDownAt, kNextPage, m_look.pageDownPicture);
    // The text goes in last because SetText also sets the state of both buttons, which needs the
    // strips to exist already.
    SetText(ReadText(app::GetGazettePath() + m_look.textFile));
    return TRUE;
}

void CPagedTextDialog::MakePageStrip(CPictureMenu& strip, POINT at, UINT id, LPCSTR picture)
{
    if (!strip.Create(kPageStripStyle, CRect(at.x, at.y, at.x + 1, at.y + 1), this, 0))
        return;
    const CPictureMenu::ItemDef item { id, { 0, 0, 34, 16 } };
    strip.SetItems(&item, 1);
    strip.SetBitmap(app::GetGraphicPath() + picture);
}

CString CPagedTextDialog::ReadText(LPCSTR path)
{
    if (!path)
        return CString();
    // A folder opens too, with a size that is no size: only a regular file is a text.
    std::FILE* file = std::fopen(platform::ResolvePath(path).c_str(), "rb");
    if (!file)
        return CString();
    struct stat status { };
    if (::fstat(::fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
        std::fclose(file);
        return CString();
    }
    std::string text;
    // A failed seek or a size of 0 or less leaves the text empty.
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0 && (size = std::ftell(file)) > 0
        && std::fseek(file, 0, SEEK_SET) == 0) {
        text.resize(size_t(size));
        // fread may deliver less than the measured size, so the text is cut to the bytes that
        // arrived.
        text.resize(std::fread(text.data(), 1, text.size(), file));
    }
    std::fclose(file);
    // Text-mode reading: a CR before an LF is part of the line end, not of the text.
    std::string lines;
    lines.reserve(text.size());
    // Only a CR directly before an LF is dropped: A CR LF B becomes A LF B, while a lone CR stays,
    // even as the last byte.
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lines.push_back(text[i]);
    return CString(lines.c_str());
}

void CPagedTextDialog::SetText(LPCSTR text)
{
    if (m_textBox.GetSafeHwnd())
        m_textBox.SetText(text);
    UpdatePageButtons();
}

void CPagedTextDialog::UpdatePageButtons()
{
    // Without a text box there are no pages, so both buttons are disabled.
    const bool shown = m_textBox.GetSafeHwnd() != nullptr;
    if (m_pageUp.GetSafeHwnd())
        m_pageUp.EnableItem(
            kPreviousPage, shown && m_textBox.HasPrevPage() ? 0 : CPictureMenu::kDisabled);
    if (m_pageDown.GetSafeHwnd())
        m_pageDown.EnableItem(
            kNextPage, shown && m_textBox.HasNextPage() ? 0 : CPictureMenu::kDisabled);
}

BOOL CPagedTextDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (id != kPreviousPage && id != kNextPage)
        return CPictureDialog::OnCommand(wParam, lParam);
    if (m_textBox.GetSafeHwnd()) {
        // The page is checked again here, so a command that arrives with no page to go to moves
        // nothing.
        if (id == kPreviousPage && m_textBox.HasPrevPage())
            m_textBox.PrevPage();
        else if (id == kNextPage && m_textBox.HasNextPage())
            m_textBox.NextPage();
    }
    UpdatePageButtons();
    return TRUE;
}

void CPagedTextDialog::OnDestroy()
{
    CPictureDialog::OnDestroy();
    m_pFont = nullptr;
}
