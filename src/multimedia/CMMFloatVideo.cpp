#include "multimedia/CMMFloatVideo.h"

#include "app/AppAccess.h"
#include "engines/Mci.h"
#include "framework/CDC.h"

IMPLEMENT_DYNAMIC(CMMFloatVideo, CMMFloater)

BEGIN_MESSAGE_MAP(CMMFloatVideo, CMMFloater)
ON_WM_CREATE()
ON_COMMAND(CMMFloatVideo::kPlay, OnPlay)
ON_COMMAND(CMMFloatVideo::kStop, OnStop)
ON_COMMAND(CMMFloatVideo::kRewind, OnStopAndRewind)
ON_MESSAGE(WM_USER, OnPositionBar)
END_MESSAGE_MAP()

namespace {

constexpr int kClipField = 7;
constexpr int kCaptionField = 9;
constexpr DWORD kVideoBoxStyle = 0x54000000 | CVideoBox::kCentre;
constexpr DWORD kPositionBarStyle = 0x50000000 | CPictureScrollbar::kTransparent;
constexpr DWORD kPlayStripStyle = 0x500000A6;
// The Volume setting runs from 0 to 100, the clip's volume from 0 to 1000.
constexpr UINT kVolumeScale = 10;

} // namespace

CMMFloatVideo::CMMFloatVideo()
    : m_videoBox(m_positionBar)
{
}

CMMFloatVideo::~CMMFloatVideo()
{
    // The clip and the controls go while the floater they report to is whole.
    if (m_hWnd)
        DestroyWindow();
}

int CMMFloatVideo::OnCreate(LPCREATESTRUCT cs)
{
    if (CMMFloater::OnCreate(cs) == -1)
        return -1;
    CreateNumberLabel(10, 1, 45, 16, FALSE);
    CreateCountLabel(78, 1, 38, 16, FALSE);
    CreateArticleButtons(173, 1);
    CreateArticleList(90, 20, 160, 72);
    CreateListButton(216, 0);
    CreateVideoBox();
    CreatePositionBar();
    CreatePlayButtons();
    return 0;
}

void CMMFloatVideo::CreateVideoBox()
{
    if (!m_videoBox.Create(kVideoBoxStyle, kVideoRect, this, 0))
        return;
    m_videoBox.SetPalette(app::GetAppPalette());
    m_videoBox.SetFont(app::GetScreenFont());
}

void CMMFloatVideo::CreatePositionBar()
{
    if (m_positionBar.Create(kPositionBarStyle, kBarRect, this, 0))
        m_positionBar.SetKnobBitmap(app::GetGraphicPath() + "buttons\\mmslide.bmp");
}

void CMMFloatVideo::CreatePlayButtons()
{
    static constexpr CPictureMenu::ItemDef kItems[] = {
        { kPlay, { 0, 0, 19, 20 } },
        { kStop, { 21, 0, 40, 20 } },
        { kRewind, { 42, 0, 61, 20 } },
    };
    CreateStrip(
        m_playButtons, kPlayStripStyle, 25, 216, kItems, 3, nullptr, "buttons\\mmvideo.bmp");
}

CString CMMFloatVideo::GetArticleTitle(int row)
{
    return GetDatabase().GetField(row, kCaptionField, 0);
}

void CMMFloatVideo::ShowArticle()
{
    CMMFloater::ShowArticle();
    const int row = GetCurrentRow();
    if (row < 0)
        return;
    ShowRowOnMap(row);
    if (m_videoBox.m_hWnd) {
        m_videoBox.SetCaption(GetDatabase().GetField(row, kCaptionField, 0));
        // Opening the new clip closes the one shown before.
        m_videoBox.Open(app::GetVideoPath() + GetDatabase().GetField(row, kClipField, 0));
        // The box draws only the clip: the face behind it is drawn afresh first, so nothing
        // of the previous clip stays where the new one (or none, when it cannot be opened)
        // does not cover.
        InvalidateRect(&kVideoRect, TRUE);
        m_videoBox.Invalidate(TRUE);
    }
    const DWORD length = m_videoBox.GetLength();
    if (m_positionBar.m_hWnd && length != 0) {
        m_positionBar.SetPos(0, FALSE);
        m_positionBar.SetRange(0, static_cast<int>(length), TRUE);
    }
}

void CMMFloatVideo::OnPlay()
{
    m_videoBox.SetVolume(static_cast<UINT>(app::Volume()) * kVolumeScale);
    m_videoBox.Play(0);
}

void CMMFloatVideo::OnStop()
{
    m_videoBox.Stop();
}

void CMMFloatVideo::OnStopAndRewind()
{
    m_videoBox.Stop();
    DiscardQueuedPositions();
    m_videoBox.Rewind();
}

LRESULT CMMFloatVideo::OnPositionBar(WPARAM what, LPARAM position)
{
    if (what != CPictureScrollbar::kReleased && what != CPictureScrollbar::kDragged)
        return 0;
    m_positionBar.SetPos(static_cast<int>(position), TRUE);
    m_videoBox.SeekTo(static_cast<DWORD>(position));
    DiscardQueuedPositions();
    return 0;
}

// A seek or a stop ends the play, but the positions it reported on its way may still wait in
// the queue: shown after the seek, they would put the bar back where the clip no longer is.
void CMMFloatVideo::DiscardQueuedPositions()
{
    if (!m_videoBox.m_hWnd)
        return;
    MSG stale {};
    while (::PeekMessage(&stale, m_videoBox.m_hWnd, MM_MCISIGNAL, MM_MCISIGNAL, PM_REMOVE)) { }
}

// The picture area stays blank: a clip has no still frame to print.
void CMMFloatVideo::Print(CDC* printer)
{
    CRect page;
    const int row = StartArticlePage(printer, page);
    if (row < 0)
        return;
    CRect pictureArea;
    CRect textArea;
    SplitPage(page, pictureArea, textArea);
    CTextView::PrintFormattedText(printer, PrintableText(row), &textArea);
    printer->EndPage();
}
