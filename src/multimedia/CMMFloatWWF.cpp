/*
 * Shows records of three kinds in one window, choosing by the kind field whether a picture box, a
 * video box or a default picture stands above the title and text. ShowArticle is the way back to a
 * clean state: it closes the previous media, fills the window from the current row and clears both
 * toggles. ToggleInfo replaces that content with a text file and calls ShowArticle to restore it.
 * The shown state is kept in the toggles' check marks and in which box is visible, and Print reads
 * the latter.
 */
#include "multimedia/CMMFloatWWF.h"

#include "app/AppAccess.h"
#include "dialogs/CPagedTextDialog.h"
#include "framework/CDC.h"

#include <strings.h>

IMPLEMENT_DYNAMIC(CMMFloatWWF, CMMFloater)

BEGIN_MESSAGE_MAP(CMMFloatWWF, CMMFloater)
ON_WM_CREATE()
ON_MESSAGE(WM_USER, OnStartClip)
ON_COMMAND(CMMFloatWWF::kIntroduction, OnIntroduction)
ON_COMMAND(CMMFloatWWF::kInformation, OnInformation)
END_MESSAGE_MAP()

namespace {

constexpr int kMediaField = 7;
constexpr int kKindField = 8;
constexpr int kCaptionField = 9;
constexpr int kTextField = 10;
constexpr DWORD kPictureBoxStyle = 0x44000000 | CPictureBox::kTransparent | CPictureBox::kCentre;
constexpr DWORD kVideoBoxStyle = 0x54000000 | CVideoBox::kCentre;
// The two boxes lie over nearly the same area, so one must be hidden before the other is shown;
// HideMedia sees to that.
constexpr RECT kPictureRect = { 16, 62, 366, 254 };
constexpr RECT kVideoRect = { 16, 62, 368, 254 };
constexpr DWORD kInfoStripStyle = 0x500000A4;

// The kind is compared without regard to case, so "wwim" counts as "WWIM".
bool IsKind(const CString& kind, const char* name)
{
    return ::strcasecmp(kind, name) == 0;
}

} // namespace

int CMMFloatWWF::OnCreate(LPCREATESTRUCT cs)
{
    if (CMMFloater::OnCreate(cs) == -1)
        return -1;
    CreateNumberLabel(138, 1, 24, 16, FALSE);
    CreateCountLabel(182, 1, 24, 16, FALSE);
    CreateTitleLabel(16, 265, 350, 32, TRUE);
    CreateTextView(60, 300, 290, 120);
    CreateArticleButtons(263, 1);
    CreatePageUpButton(347, 306, app::GetGraphicPath() + "buttons\\pgupwwf.bmp");
    CreatePageDownButton(347, 407, app::GetGraphicPath() + "buttons\\pgdnwwf.bmp");
    CreateArticleList(222, 20, 160, 72);
    CreateListButton(306, 0);
    CreateSlideButton(340, 0);
    CreateMediaBoxes();
    CreateInfoButtons();
    return 0;
}

void CMMFloatWWF::CreateMediaBoxes()
{
    if (m_pictureBox.Create(kPictureBoxStyle, kPictureRect, this, 0))
        m_pictureBox.SetPalette(app::GetAppPalette());
    if (m_videoBox.Create(kVideoBoxStyle, kVideoRect, this, 0)) {
        m_videoBox.SetPalette(app::GetAppPalette());
        m_videoBox.SetFont(app::GetScreenFont());
    }
}

void CMMFloatWWF::CreateInfoButtons()
{
    // The two items are stacked in one picture: the second starts at 22, where the first ends.
    static constexpr CPictureMenu::ItemDef kItems[] = {
        { kIntroduction, { 0, 0, 128, 22 } },
        { kInformation, { 0, 22, 128, 44 } },
    };
    if (!m_infoButtons.Create(kInfoStripStyle, CRect(0, 0, 0, 0), this, 0))
        return;
    m_infoButtons.SetBitmap(app::GetGraphicPath() + "buttons\\mmwwf.bmp");
    m_infoButtons.SetItems(kItems, 2);
}

CString CMMFloatWWF::GetArticleTitle(int row)
{
    return GetDatabase().GetField(row, kCaptionField, 0);
}

void CMMFloatWWF::HideMedia()
{
    if (m_pictureBox.m_hWnd) {
        m_pictureBox.ShowWindow(SW_HIDE);
        m_pictureBox.SetPicture(nullptr);
    }
    if (m_videoBox.m_hWnd) {
        m_videoBox.ShowWindow(SW_HIDE);
        // Opening no clip closes the open one and leaves none.
        m_videoBox.Open("");
    }
}

// A kind that is none of the three, or one whose box could not be created, leaves both boxes
// hidden and still shows its title and text.
void CMMFloatWWF::ShowArticle()
{
    CMMFloater::ShowArticle();
    const int row = GetCurrentRow();
    if (row < 0)
        return;
    ShowRowOnMap(row);
    CAtlasDataBase& database = GetDatabase();
    const CString kind = database.GetField(row, kKindField, 0);
    HideMedia();
    if (IsKind(kind, "WWVI") && m_videoBox.m_hWnd) {
        m_videoBox.Open(app::GetVideoPath() + database.GetField(row, kMediaField, 0));
        m_videoBox.ShowWindow(SW_SHOW);
        // Started once the floater is on screen, after the map view has shown it.
        PostMessage(WM_USER, 0, 0);
    } else if (IsKind(kind, "WWIM") && m_pictureBox.m_hWnd) {
        m_pictureBox.SetPicture(
            app::GetPicturePath() + database.GetField(row, kMediaField, 0) + ".fif");
        m_pictureBox.ShowWindow(SW_SHOW);
    } else if (IsKind(kind, "WWTX")) {
        ShowDefaultPicture();
    }
    SetTitle(database.GetField(row, kCaptionField, 0));
    SetText(database.GetField(row, kTextField, 0));
    // Stepping to another article while an information text is open comes through here too, so the
    // toggles are cleared to match the article now on screen.
    Uncheck(kIntroduction);
    Uncheck(kInformation);
}

void CMMFloatWWF::ShowDefaultPicture()
{
    if (!m_pictureBox.m_hWnd)
        return;
    m_pictureBox.SetPicture(app::GetPicturePath() + kDefaultPicture);
    m_pictureBox.ShowWindow(SW_SHOW);
}

// Runs from the message queue, after the handler that posted it has returned, and plays whatever
// the box holds by then.
LRESULT CMMFloatWWF::OnStartClip(WPARAM, LPARAM)
{
    if (m_videoBox.m_hWnd)
        m_videoBox.Play(0);
    return 0;
}

void CMMFloatWWF::OnIntroduction()
{
    ToggleInfo(kIntroduction, kInformation, kIntroductionFile);
}

void CMMFloatWWF::OnInformation()
{
    ToggleInfo(kInformation, kIntroduction, kInformationFile);
}

bool CMMFloatWWF::IsChecked(UINT item) const
{
    return m_infoButtons.m_hWnd
        && (m_infoButtons.GetItemState(item, 0) & CPictureMenu::kChecked) != 0;
}

void CMMFloatWWF::Uncheck(UINT item)
{
    if (IsChecked(item))
        m_infoButtons.CheckItem(item, 0);
}

// Pressing the introduction hides the media and shows its text. Pressing the information next
// unchecks the introduction and swaps the text. Pressing the information again brings the article
// back through ShowArticle.
void CMMFloatWWF::ToggleInfo(UINT item, UINT other, LPCSTR file)
{
    if (!m_infoButtons.m_hWnd)
        return;
    const bool otherShown = IsChecked(other);
    Uncheck(other);
    if (IsChecked(item)) {
        // ShowArticle returns early when there is no current row, before it clears the toggles, so
        // the mark is taken off here first.
        Uncheck(item);
        ShowArticle();
        return;
    }
    // From the other text the media are hidden already.
    if (!otherShown)
        HideMedia();
    SetTitle("");
    m_infoButtons.CheckItem(item, CPictureMenu::kChecked);
    SetText(CPagedTextDialog::ReadText(app::GetGazettePath() + file));
    ShowDefaultPicture();
}

void CMMFloatWWF::Print(CDC* printer)
{
    CRect page;
    const int row = StartArticlePage(printer, page);
    if (row < 0)
        return;
    CRect pictureArea, textArea;
    SplitPage(page, pictureArea, textArea);
    // Visibility stands in for the kind here, so a visible picture box with no media name leaves
    // its half of the sheet blank, and so does a visible clip. While an information text is open,
    // the sheet still carries the article's own text.
    if (m_pictureBox.m_hWnd && m_pictureBox.IsWindowVisible()) {
        // The record's own picture, not the default one a text article shows on screen.
        const CString name = GetDatabase().GetField(row, kMediaField, 0);
        if (!name.IsEmpty())
            PrintFifPicture(printer, app::GetPicturePath() + name + ".fif", pictureArea);
    } else if (!(m_videoBox.m_hWnd && m_videoBox.IsWindowVisible())) {
        // Neither box: the text has the whole page.
        textArea = page;
    }
    CTextView::PrintFormattedText(printer, PrintableText(row), &textArea);
    printer->EndPage();
}
