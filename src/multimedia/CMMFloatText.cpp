/*
 * Shows one text field of the current record under a title cut at its first comma, using just the
 * controls and paging of the CMMFloater base. The base picks the row; ShowArticle and Print both
 * read it through GetCurrentRow or StartArticlePage and do nothing when there is none.
 */
#include "multimedia/CMMFloatText.h"

#include "framework/CDC.h"

IMPLEMENT_DYNAMIC(CMMFloatText, CMMFloater)

BEGIN_MESSAGE_MAP(CMMFloatText, CMMFloater)
ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

constexpr int kNameField = 2;
constexpr int kTextField = 10;

} // namespace

int CMMFloatText::OnCreate(LPCREATESTRUCT cs)
{
    if (CMMFloater::OnCreate(cs) == -1)
        return -1;
    CreateTextView(53, 40, 336, 88);
    CreateAreaLabel(16, 1, 180, 16, FALSE);
    CreateTitleLabel(0, 20, 424, 16, FALSE);
    CreateNumberLabel(210, 1, 32, 16, FALSE);
    CreateCountLabel(268, 1, 32, 16, FALSE);
    CreateArticleButtons(347, 1);
    CreatePageUpButton(390, 41);
    CreatePageDownButton(390, 107);
    // The list covers part of the text view (264 to 424 across against 53 to 389), so OnListToggle
    // raises it when it opens.
    CreateArticleList(264, 20, 160, 72);
    CreateListButton(390, 0);
    return 0;
}

CString CMMFloatText::GetArticleTitle(int row)
{
    return ShortTitle(GetDatabase().GetField(row, kNameField, 0));
}

void CMMFloatText::ShowArticle()
{
    CMMFloater::ShowArticle();
    const int row = GetCurrentRow();
    if (row < 0)
        return;
    ShowRowOnMap(row);
    SetTitle(ShortTitle(GetDatabase().GetField(row, kNameField, 0)));
    SetText(GetDatabase().GetField(row, kTextField, 0));
    SetAreaText(GetAreaName());
}

void CMMFloatText::Print(CDC* printer)
{
    CRect rect;
    const int row = StartArticlePage(printer, rect);
    if (row < 0)
        return;
    CTextView::PrintFormattedText(printer, PrintableText(row), &rect);
    printer->EndPage();
}
