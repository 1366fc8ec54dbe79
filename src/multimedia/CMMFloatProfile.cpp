/*
 * Builds on the CMMFloater base a floater with a flag picture and a listen button beside the
 * base's text view, area label and page buttons. The base keeps the current article; ShowArticle
 * turns its row into a flag path and a block of text and hands them to the controls. Print starts
 * from the same row but lays flag and text out on a sheet divided by PageAreas.
 */
#include "multimedia/CMMFloatProfile.h"

#include "app/AppAccess.h"
#include "framework/CDC.h"
#include "framework/CWaitCursor.h"
#include "multimedia/SoundFile.h"

IMPLEMENT_DYNAMIC(CMMFloatProfile, CMMFloater)

BEGIN_MESSAGE_MAP(CMMFloatProfile, CMMFloater)
ON_WM_CREATE()
ON_COMMAND(CMMFloatProfile::kListen, OnListen)
END_MESSAGE_MAP()

namespace {

constexpr int kCaptionField = 9;
constexpr int kBodyField = 10;
constexpr int kFlagField = 11;
constexpr DWORD kFlagBoxStyle
    = 0x54000000 | CPictureBox::kTransparent | CPictureBox::kScale | CPictureBox::kKeepProportions;
constexpr DWORD kListenStyle = 0x500000A4;
// Item indexes are 16-bit: a field never holds more.
constexpr int kMaxItems = 0x7FFF;

} // namespace

int CMMFloatProfile::OnCreate(LPCREATESTRUCT cs)
{
    // The base loads the font that the text view and the area label are given below, so it has to
    // run first. Returning -1 makes Windows abandon the window.
    if (CMMFloater::OnCreate(cs) == -1)
        return -1;
    CreateTextView(20, 160, 320, 208);
    CreateAreaLabel(270, 16, 100, 64, FALSE);
    CreatePageUpButton(341, 158);
    CreatePageDownButton(341, 357);
    if (m_flagBox.Create(kFlagBoxStyle, kFlagBox, this, 0))
        m_flagBox.SetPalette(app::GetAppPalette());
    if (m_listenButton.Create(kListenStyle, CRect(240, 12, 240, 12), this, 0)) {
        static constexpr CPictureMenu::ItemDef kItems[] = { { kListen, { 0, 0, 27, 27 } } };
        m_listenButton.SetBitmap(app::GetGraphicPath() + "buttons\\plisten.bmp");
        m_listenButton.SetItems(kItems, 1);
    }
    return 0;
}

// A field whose item 0 is empty gives an empty string, so ProfileText then starts straight with
// the body lines. An empty item also hides whatever items follow it.
CString CMMFloatProfile::ItemLines(int row, int field)
{
    CString lines;
    for (int item = 0; item < kMaxItems; ++item) {
        const CString line = GetDatabase().GetField(row, field, short(item));
        if (line.IsEmpty())
            break;
        lines += line;
        lines += "\n";
    }
    return lines;
}

CString CMMFloatProfile::ProfileText(int row)
{
    return ItemLines(row, kCaptionField) + ItemLines(row, kBodyField);
}

CString CMMFloatProfile::FlagPath(int row)
{
    return app::GetPicturePath() + "flags\\" + GetDatabase().GetField(row, kFlagField, 0) + ".bmp";
}

void CMMFloatProfile::ShowArticle()
{
    CMMFloater::ShowArticle();
    const int row = GetCurrentRow();
    if (row < 0)
        return;
    ShowRowOnMap(row);
    SetAreaText(GetAreaName());
    SetText(ProfileText(row));
    if (m_flagBox.m_hWnd) {
        m_flagBox.SetPicture(FlagPath(row));
        m_flagBox.Invalidate(nullptr, TRUE);
    }
}

void CMMFloatProfile::OnListen()
{
    const int row = GetCurrentRow();
    if (row < 0)
        return;
    CWaitCursor wait;
    multimedia::PlayRowClip(GetDatabase(), row);
}

// A portrait page of 600 by 960 gives the flag the top 160, inset to (37, 10, 563, 150), and the
// text the rest, inset to (37, 210, 563, 910). A square page is split like a portrait one.
void CMMFloatProfile::PageAreas(const CRect& page, CRect& flag, CRect& text)
{
    flag = page;
    text = page;
    if (page.Height() >= page.Width()) {
        flag.bottom = page.top + page.Height() / 6;
        text.top = flag.bottom;
    } else {
        flag.right = page.left + page.Width() / 6;
        text.left = flag.right;
    }
    flag = InsetBySixteenth(flag);
    text = InsetBySixteenth(text);
}

void CMMFloatProfile::Print(CDC* printer)
{
    CRect page;
    const int row = StartArticlePage(printer, page);
    if (row < 0)
        return;
    CRect flagArea, textArea;
    PageAreas(page, flagArea, textArea);
    CDib flag;
    flag.Load(FlagPath(row));
    PrintFramedPicture(printer, flag, flagArea);
    // PrintableText puts the first caption line and the name above the body itself, so only the
    // body lines are gathered here, unlike the screen text.
    const CString body = ItemLines(row, kBodyField);
    CTextView::PrintFormattedText(printer, PrintableText(row, body), &textArea);
    printer->EndPage();
}
