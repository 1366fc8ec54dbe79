/*
 * Shows a record's picture with its caption and text, and prints them on one page. ShowArticle
 * stores the picture's file name in m_pictureName, which ToggleEnlarged uses to load the same file
 * again after resizing the box. Clicks on the picture arrive through the parent notification, and
 * m_enlarged selects the rectangles for the picture box and title.
 */
#include "multimedia/CMMFloatPicture.h"

#include "app/AppAccess.h"
#include "framework/CDC.h"
#include "framework/CWaitCursor.h"

IMPLEMENT_DYNAMIC(CMMFloatPicture, CMMFloater)

BEGIN_MESSAGE_MAP(CMMFloatPicture, CMMFloater)
ON_WM_CREATE()
ON_WM_PARENTNOTIFY()
END_MESSAGE_MAP()

namespace {

constexpr int kPictureField = 7;
constexpr int kCaptionField = 9;
constexpr int kTextField = 10;
constexpr DWORD kPictureBoxStyle = 0x54000000 | CPictureBox::kCentre;
constexpr COLORREF kDark = PALETTERGB(35, 44, 82);

} // namespace

int CMMFloatPicture::OnCreate(LPCREATESTRUCT cs)
{
    if (CMMFloater::OnCreate(cs) == -1)
        return -1;
    CreateTitleLabel(16, 265, 350, 33, FALSE);
    CreateNumberLabel(138, 1, 24, 16, FALSE);
    CreateCountLabel(182, 1, 24, 16, FALSE);
    CreateAreaLabel(16, 1, 110, 16, FALSE);
    CreateTextView(60, 300, 290, 120);
    CreateArticleButtons(263, 1);
    CreatePageUpButton(349, 306);
    CreatePageDownButton(349, 407);
    CreateArticleList(222, 20, 160, 72);
    CreateListButton(306, 0);
    CreateSlideButton(340, 0);
    // The box follows m_enlarged, which outlives the window, so a window created again keeps the
    // chosen picture size.
    const RECT& box = m_enlarged ? kEnlargedPicture : kNormalPicture;
    if (m_pictureBox.Create(kPictureBoxStyle, box, this, 0)) {
        m_pictureBox.SetPalette(app::GetAppPalette());
        m_pictureBox.SetBackColour(kDark);
        // The enlarged box covers the area of the text view and article list, so it has to lie
        // above its siblings.
        m_pictureBox.BringWindowToTop();
    }
    return 0;
}

CString CMMFloatPicture::GetArticleTitle(int row)
{
    return GetDatabase().GetField(row, kCaptionField, 0);
}

void CMMFloatPicture::ShowArticle()
{
    CMMFloater::ShowArticle();
    const int row = GetCurrentRow();
    if (row < 0)
        return;
    ShowRowOnMap(row);
    if (m_pictureBox.m_hWnd) {
        m_pictureName = GetDatabase().GetField(row, kPictureField, 0) + ".fif";
        m_pictureBox.SetPicture(app::GetPicturePath() + m_pictureName);
        m_pictureBox.Invalidate(nullptr, TRUE);
        // Painting at once puts the picture on screen before the title and text are filled in.
        m_pictureBox.UpdateWindow();
    }
    SetTitle(GetDatabase().GetField(row, kCaptionField, 0));
    SetText(GetDatabase().GetField(row, kTextField, 0));
    SetAreaText(GetAreaName());
}

void CMMFloatPicture::OnParentNotify(UINT message, LPARAM lParam)
{
    CMMFloater::OnParentNotify(message, lParam);
    // The low word carries the child's mouse event, and lParam the click position in this window's
    // client coordinates, as ChildWindowFromPoint expects.
    if (LOWORD(message) != WM_LBUTTONDOWN || !m_pictureBox.m_hWnd)
        return;
    const POINT at { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
    CWnd* child = ChildWindowFromPoint(at);
    if (child && child->m_hWnd == m_pictureBox.m_hWnd)
        ToggleEnlarged();
}

void CMMFloatPicture::ToggleEnlarged()
{
    if (!m_pictureBox.m_hWnd)
        return;
    CWaitCursor wait;
    m_enlarged = !m_enlarged;
    // The old picture is taken out before the move, whose repaint happens at the new size: 350 by
    // 222 normally, 382 by 378 enlarged.
    m_pictureBox.SetPicture(nullptr);
    const CRect box = m_enlarged ? kEnlargedPicture : kNormalPicture;
    const CRect title = m_enlarged ? kEnlargedTitle : kNormalTitle;
    m_pictureBox.MoveWindow(&box, TRUE);
    if (TitleLabel().m_hWnd)
        TitleLabel().MoveWindow(&title, TRUE);
    // Decoded afresh at the box's new size.
    m_pictureBox.SetPicture(app::GetPicturePath() + m_pictureName);
}

void CMMFloatPicture::Print(CDC* printer)
{
    CRect page;
    const int row = StartArticlePage(printer, page);
    // A negative row means there is no article to print, and EndPage is then not called.
    if (row < 0)
        return;
    CRect pictureArea;
    CRect textArea;
    SplitPage(page, pictureArea, textArea);
    PrintFifPicture(printer,
        app::GetPicturePath() + GetDatabase().GetField(row, kPictureField, 0) + ".fif",
        pictureArea);
    CTextView::PrintFormattedText(printer, PrintableText(row), &textArea);
    printer->EndPage();
}
