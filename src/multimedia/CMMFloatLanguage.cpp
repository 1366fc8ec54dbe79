/*
 * Shows one language record at a time and plays its sound clip. ShowArticle loads the picture,
 * opens the clip, and fills the transcript and both lists from the current row. The buttons then
 * work on three shared values: m_device, empty when no clip is open; m_resumeAt, where the next
 * play begins; and m_playing, set by OnPlay and cleared by OnMciNotify or by opening another clip.
 * Item 0 of the start and length fields is the main segment, while items from 1 up are the
 * segments offered in the list.
 */
#include "multimedia/CMMFloatLanguage.h"

#include "app/AppAccess.h"
#include "engines/Mci.h"
#include "multimedia/AudioCommands.h"
#include "multimedia/CTranscriptFile.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CMMFloatLanguage, CMMFloater)

BEGIN_MESSAGE_MAP(CMMFloatLanguage, CMMFloater)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_CTLCOLOR()
ON_MESSAGE(MM_MCINOTIFY, OnMciNotify)
ON_COMMAND(CMMFloatLanguage::kPlay, OnPlay)
ON_COMMAND(CMMFloatLanguage::kPause, OnPause)
ON_COMMAND(CMMFloatLanguage::kStop, OnStop)
ON_COMMAND(CMMFloatLanguage::kListen, OnListen)
ON_CBN_SELCHANGE(CMMFloatLanguage::kRecordListId, OnRecordChosen)
END_MESSAGE_MAP()

namespace {

constexpr int kNameField = 2;
constexpr int kSoundField = 15;
constexpr int kPictureField = 16;
constexpr int kSegmentNamesField = 17;
constexpr int kSegmentStartsField = 18;
constexpr int kSegmentLengthsField = 19;

constexpr COLORREF kTranscriptText = 0x02000000;
constexpr COLORREF kTranscriptBack = 0x02FFFFFF;
constexpr DWORD kPictureBoxStyle = 0x54000000 | CPictureBox::kTransparent | CPictureBox::kCentre;
constexpr RECT kPictureRect = { 29, 203, 222, 257 };
constexpr DWORD kPlayStripStyle = 0x540000A6;
constexpr DWORD kListenStripStyle = 0x500000A4;
constexpr DWORD kDropDownListStyle
    = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_HASSTRINGS | CBS_DROPDOWNLIST;
constexpr RECT kRecordListRect = { 26, 51, 225, 131 };
constexpr RECT kSegmentListRect = { 26, 281, 225, 361 };
constexpr UINT kSegmentListId = 0;

CString GraphicFile(LPCSTR name)
{
    return app::GetGraphicPath() + name;
}

} // namespace

CMMFloatLanguage::~CMMFloatLanguage()
{
    if (m_hWnd)
        DestroyWindow();
}

int CMMFloatLanguage::SegmentEnd(int start, int length)
{
    // Start 1500 and length 700 give 2200; length 0 gives 0, for which AudioPlay leaves out the
    // end position.
    return length > 0 ? start + length : 0;
}

int CMMFloatLanguage::OnCreate(LPCREATESTRUCT cs)
{
    // The base class must succeed first, as all the controls below are children of this window.
    if (CMMFloater::OnCreate(cs) == -1)
        return -1;
    m_font.Attach(app::GetScreenFont());
    CreateTextView(32, 86, 156, 69);
    CreatePageUpButton(188, 86, GraphicFile("buttons\\pgupau.bmp"));
    CreatePageDownButton(188, 137, GraphicFile("buttons\\pgdnau.bmp"));
    if (TextView().m_hWnd) {
        TextView().SetTextColour(kTranscriptText);
        TextView().SetBackColour(kTranscriptBack);
    }
    if (m_pictureBox.Create(kPictureBoxStyle, kPictureRect, this, 0))
        m_pictureBox.SetPalette(app::GetAppPalette());
    CreateButtons();
    CreateLists();
    return 0;
}

void CMMFloatLanguage::CreateButtons()
{
    static constexpr CPictureMenu::ItemDef kPlayItems[] = {
        { kPlay, { 0, 0, 23, 24 } },
        { kPause, { 26, 0, 50, 24 } },
        { kStop, { 54, 0, 76, 24 } },
    };
    static constexpr CPictureMenu::ItemDef kListenItems[] = { { kListen, { 0, 0, 27, 27 } } };
    CreateStrip(
        m_playButtons, kPlayStripStyle, 87, 158, kPlayItems, 3, nullptr, "buttons\\langplay.bmp");
    CreateStrip(m_listenButton, kListenStripStyle, 110, 307, kListenItems, 1, nullptr,
        "buttons\\listen.bmp");
}

void CMMFloatLanguage::CreateLists()
{
    // Without a screen font the lists are still created and keep their default font.
    CFont* font = m_font.m_hObject ? &m_font : nullptr;
    if (m_recordList.Create(kDropDownListStyle, kRecordListRect, this, kRecordListId) && font)
        m_recordList.SetFont(font, TRUE);
    if (m_segmentList.Create(kDropDownListStyle, kSegmentListRect, this, kSegmentListId) && font)
        m_segmentList.SetFont(font, TRUE);
}

void CMMFloatLanguage::OnDestroy()
{
    CMMFloater::OnDestroy();
    CloseClip();
    // The font handle is borrowed from the application, so it is detached here to keep m_font from
    // deleting it.
    m_font.Detach();
}

HBRUSH CMMFloatLanguage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The drop-down lists keep the window system's colours, not the floater's dark labels.
    return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CMMFloatLanguage::ShowArticle()
{
    CMMFloater::ShowArticle();
    const int row = GetCurrentRow();
    // With no current row the clip, picture and lists stay as they were.
    if (row < 0)
        return;
    ShowRowOnMap(row);
    if (m_pictureBox.m_hWnd) {
        m_pictureBox.SetPicture(app::GetPicturePath() + "lang\\"
            + GetDatabase().GetField(row, kPictureField, 0) + ".dib");
        m_pictureBox.Invalidate(nullptr, TRUE);
    }
    OpenClip(row);
    const CString sound = GetDatabase().GetField(row, kSoundField, 0);
    SetText(CTranscriptFile::Read(app::GetAudioPath() + CTranscriptFile::NameFor(sound)));
    FillRecordList(row);
    FillSegmentList(row);
}

void CMMFloatLanguage::OpenClip(int row)
{
    // The previous clip is closed before m_device is overwritten, since that name is the only
    // means of closing it.
    CloseClip();
    const CString sound
        = multimedia::WithWaveExtension(GetDatabase().GetField(row, kSoundField, 0));
    m_device = multimedia::AudioOpen(app::GetAudioPath() + sound);
    m_playing = false;
    // The segment values are left untouched when opening fails; the play, pause, stop and listen
    // handlers all test m_device before using them.
    if (m_device.IsEmpty())
        return;
    m_segmentStart = FieldNumber(row, kSegmentStartsField, 0);
    m_segmentEnd = SegmentEnd(m_segmentStart, FieldNumber(row, kSegmentLengthsField, 0));
    m_resumeAt = m_segmentStart;
}

void CMMFloatLanguage::CloseClip()
{
    if (m_device.IsEmpty())
        return;
    multimedia::AudioStop(m_device);
    multimedia::AudioClose(m_device);
    // The empty name marks the clip as closed, so a second call, as from OnDestroy after a failed
    // open, does nothing.
    m_device.Empty();
}

void CMMFloatLanguage::FillRecordList(int row)
{
    if (!m_recordList.m_hWnd)
        return;
    // The names are added once, in row order and without a sorting style, so a list index equals
    // its row. OnRecordChosen depends on this.
    if (m_recordList.GetCount() == 0) {
        const int count = GetDatabase().GetCount();
        for (int i = 0; i < count; ++i)
            m_recordList.AddString(GetDatabase().GetField(i, kNameField, 0));
    }
    if (m_recordList.GetCount() > row)
        m_recordList.SetCurSel(row);
}

void CMMFloatLanguage::FillSegmentList(int row)
{
    if (!m_segmentList.m_hWnd)
        return;
    if (m_segmentList.GetCount() > 0)
        m_segmentList.ResetContent();
    // The first empty name ends the list. No gaps are skipped, so list index 0 is always item 1,
    // and OnListen can find a segment's numbers at index plus one.
    for (int item = 1; item <= kMaxSegments; ++item) {
        const CString name = GetDatabase().GetField(row, kSegmentNamesField, short(item));
        if (name.IsEmpty())
            break;
        m_segmentList.AddString(name);
    }
    if (m_segmentList.GetCount() > 0)
        m_segmentList.SetCurSel(0);
}

int CMMFloatLanguage::FieldNumber(int row, int field, int item)
{
    // An empty or non-numeric field counts as 0.
    return std::atoi(GetDatabase().GetField(row, field, short(item)));
}

void CMMFloatLanguage::OnPlay()
{
    // A second press is ignored while the main segment plays. Passing m_hWnd below brings the end
    // of the play back to OnMciNotify, which allows the next one.
    if (m_playing || m_device.IsEmpty())
        return;
    if (multimedia::AudioPlay(m_device, DWORD(m_resumeAt), DWORD(m_segmentEnd), m_hWnd))
        m_playing = true;
}

void CMMFloatLanguage::OnPause()
{
    // The position is read after the stop, in the milliseconds AudioPlay has set. Paused at 2500
    // in a segment from 1000 to 4000, the next play runs from 2500 to 4000. m_playing is left for
    // the notification to clear.
    if (m_playing && !m_device.IsEmpty() && multimedia::AudioStop(m_device))
        m_resumeAt = int(multimedia::AudioGetPosition(m_device));
}

void CMMFloatLanguage::OnStop()
{
    if (m_playing && !m_device.IsEmpty() && multimedia::AudioStop(m_device))
        m_resumeAt = m_segmentStart;
}

void CMMFloatLanguage::OnListen()
{
    if (!m_segmentList.m_hWnd)
        return;
    const int s = m_segmentList.GetCurSel();
    if (s == CB_ERR || m_device.IsEmpty())
        return;
    const int row = GetCurrentRow();
    const int start = FieldNumber(row, kSegmentStartsField, s + 1);
    const int length = FieldNumber(row, kSegmentLengthsField, s + 1);
    // Pausing first saves the main segment's position, so OnPlay can carry on from there
    // afterwards. The chosen segment plays without a notification window, because its successful
    // end would otherwise make OnMciNotify reset m_resumeAt.
    OnPause();
    multimedia::AudioPlay(m_device, DWORD(start), DWORD(SegmentEnd(start, length)), nullptr);
}

void CMMFloatLanguage::OnRecordChosen()
{
    if (!m_recordList.m_hWnd)
        return;
    const int s = m_recordList.GetCurSel();
    if (s != CB_ERR && s < GetDatabase().GetCount())
        ShowRecord(s);
}

LRESULT CMMFloatLanguage::OnMciNotify(WPARAM code, LPARAM)
{
    // Only a play that ran to its end rewinds to the segment start. An interrupted one keeps the
    // m_resumeAt that OnPause or OnStop has chosen.
    if (code == MCI_NOTIFY_SUCCESSFUL) {
        m_playing = false;
        m_resumeAt = m_segmentStart;
    } else if (code == MCI_NOTIFY_SUPERSEDED || code == MCI_NOTIFY_ABORTED
        || code == MCI_NOTIFY_FAILURE) {
        m_playing = false;
    }
    return 0;
}
