/*
 * Runs a frameless dialog that takes its look and size from a picture and does its own placing,
 * dragging and closing. Initialisation sizes the window to m_face, places it by the stored
 * position and flags, then adds the shadow, so the face has to be loaded before that. Placing and
 * dragging both end in MoveBy, which hides the shadow while the window moves. OnSize keeps the
 * client size that the mouse handlers test presses against. Owner-draw requests share one
 * selection of font and palette, then go to the list rows or the scroll pieces.
 */
#include "controls/CPictureDialog.h"

#include "app/AppAccess.h"
#include "controls/DragLimits.h"
#include "controls/ScrollPieces.h"
#include "framework/CPaintDC.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CPictureDialog, CDialog)

BEGIN_MESSAGE_MAP(CPictureDialog, CDialog)
ON_WM_PAINT()
ON_WM_CTLCOLOR()
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr int kCorner = 30;
constexpr int kMinimumRow = 16;

// The close corner shared with the floaters: the 30 × 30 square at the bottom-left corner,
// under the rule y + (height - 30) > x.
bool InCloseCorner(POINT p, int height)
{
    // From a height of 45 the last test holds for the whole square, since y + (height - 30) is
    // then at least 30 and x at most 29. It only cuts in on lower dialogs: at height 30 it leaves
    // the points with y > x.
    return p.x >= 0 && p.x < kCorner && p.y >= height - kCorner && p.y < height
        && p.y + (height - kCorner) > p.x;
}

} // namespace

CPictureDialog::CPictureDialog(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent)
{
    // Light fills list boxes and unselected rows, mid the selected row, and dark frames the
    // focused one. PALETTERGB colours are matched against the palette selected in the device
    // context, so the palette has to be selected before drawing with them.
    m_lightBrush.CreateSolidBrush(PALETTERGB(247, 247, 247));
    m_midBrush.CreateSolidBrush(PALETTERGB(123, 132, 173));
    m_darkBrush.CreateSolidBrush(PALETTERGB(90, 107, 115));
}

void CPictureDialog::SetPlacement(int x, int y, int flags)
{
    m_placeX = x;
    m_placeY = y;
    m_placeFlags = flags;
}

// When both edges are given the near one wins. With the far edge, requested is where the dialog's
// far side goes: in an area of 800, a size of 200 and a request of 780 give 580. CW_USEDEFAULT
// gives 16 near, 300 centred or 584 far for the same sizes.
int CPictureDialog::PlacedPosition(int requested, int size, int area, bool nearEdge, bool farEdge)
{
    const bool unset = requested == CW_USEDEFAULT;
    if (nearEdge)
        return unset ? 16 : requested;
    if (!farEdge)
        return unset ? (area - size) / 2 : requested;
    return unset ? area - size - 16 : requested - size;
}

void CPictureDialog::PlaceDialog()
{
    if (!m_hWnd)
        return;
    const RECT a = controls::ParentArea(*this);
    CRect own;
    GetWindowRect(&own);
    POINT target { PlacedPosition(m_placeX, own.Width(), a.right - a.left,
                       m_placeFlags & kPlaceLeft, m_placeFlags & kPlaceRight),
        PlacedPosition(m_placeY, own.Height(), a.bottom - a.top, m_placeFlags & kPlaceTop,
            m_placeFlags & kPlaceBottom) };
    // A position in the owner's client area, as a point of this dialog's own client area.
    target.x += a.left;
    target.y += a.top;
    // ScreenToClient turns the target into its distance from the dialog's present client origin,
    // the offset MoveBy takes.
    ScreenToClient(&target);
    MoveBy(target.x, target.y);
}

void CPictureDialog::SizeTo(int cx, int cy)
{
    app::HideShadow(this, TRUE);
    SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    app::ShowShadow(this, TRUE);
}

void CPictureDialog::MoveBy(int dx, int dy)
{
    app::HideShadow(this, TRUE);
    const POINT corner = controls::MovedCorner(*this, dx, dy);
    SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    app::ShowShadow(this, TRUE);
}

BOOL CPictureDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Sizing comes first because PlaceDialog reads the window's size to centre it or keep it to a
    // far edge. Without a valid face neither step runs.
    if (m_face.IsValid()) {
        SizeTo(m_face.Width(), m_face.Height());
        PlaceDialog();
    }
    if (m_hasShadow)
        app::AddShadow(this);
    m_scrollPicture.Load(app::GetGraphicPath() + "buttons\\vswhite.bmp");
    return TRUE;
}

void CPictureDialog::OnSetFont(CFont* pFont)
{
    m_hFont = pFont ? static_cast<HFONT>(pFont->m_hObject) : nullptr;
    CDialog::OnSetFont(pFont);
}

void CPictureDialog::OnOK()
{
    CDialog::OnOK();
}

void CPictureDialog::OnCancel()
{
    CDialog::OnCancel();
}

void CPictureDialog::DrawListItem(UINT, LPDRAWITEMSTRUCT)
{
}

void CPictureDialog::OnPaint()
{
    CPaintDC dc(this);
    m_face.Paint(&dc);
}

HBRUSH CPictureDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_LISTBOX) {
        if (HPALETTE palette = app::GetAppPalette()) {
            ::SelectPalette(*pDC, palette, FALSE);
            ::RealizePalette(*pDC);
        }
        return m_lightBrush;
    }
    // A hollow brush keeps the background from being filled just before OnPaint covers it with the
    // face, which would flicker.
    if (nCtlColor == CTLCOLOR_DLG && m_face.IsValid())
        return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CPictureDialog::OnMeasureItem(int, LPMEASUREITEMSTRUCT request)
{
    int height = kMinimumRow;
    LOGFONT font {};
    // lfHeight is negative when it gives the character height, hence the absolute value: -20 gives
    // rows of 20, while -11 is raised to 16.
    if (m_hFont && ::GetObject(m_hFont, sizeof font, &font))
        height = std::max(std::abs(int(font.lfHeight)), kMinimumRow);
    request->itemHeight = UINT(height);
}

void CPictureDialog::OnDrawItem(int, LPDRAWITEMSTRUCT request)
{
    const bool listRow = request && request->CtlType == ODT_LISTBOX;
    const bool scrollPiece = request && request->CtlType == controls::kScrollPieceKind
        && (request->itemAction & ODA_DRAWENTIRE);
    if (!listRow && !scrollPiece)
        return;
    HDC dc = request->hDC;
    HGDIOBJ oldFont = m_hFont ? ::SelectObject(dc, m_hFont) : nullptr;
    HPALETTE palette = app::GetAppPalette();
    HPALETTE oldPalette = palette ? ::SelectPalette(dc, palette, FALSE) : nullptr;
    if (palette)
        ::RealizePalette(dc);
    if (listRow)
        DrawListRequest(request);
    else
        controls::DrawScrollPiece(*request, m_scrollPicture);
    if (oldPalette)
        ::SelectPalette(dc, oldPalette, FALSE);
    if (oldFont)
        ::SelectObject(dc, oldFont);
}

void CPictureDialog::DrawListRequest(LPDRAWITEMSTRUCT request)
{
    // An empty list (itemID -1) or a pure focus change touches only the frame; the light brush
    // replaces the dark frame once the focus has gone.
    if (request->itemID == UINT(-1) || request->itemAction == ODA_FOCUS) {
        const HBRUSH frame
            = (request->itemState & ODS_FOCUS) ? HBRUSH(m_darkBrush) : HBRUSH(m_lightBrush);
        ::FrameRect(request->hDC, &request->rcItem, frame);
        return;
    }
    if (request->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        const bool selected = request->itemState & ODS_SELECTED;
        ::FillRect(
            request->hDC, &request->rcItem, selected ? HBRUSH(m_midBrush) : HBRUSH(m_lightBrush));
        DrawListItem(request->CtlID, request);
    }
}

void CPictureDialog::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    m_width = cx;
    m_height = cy;
}

void CPictureDialog::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (InCloseCorner(point, m_height)) {
        OnCancel();
        return;
    }
    if (!m_dragStrip || point.x < 0 || point.x >= m_width || point.y < 0
        || point.y >= ::GetSystemMetrics(SM_CYCAPTION)) {
        CDialog::OnLButtonDown(nFlags, point);
        return;
    }
    const RECT limits = controls::MovingLimits(*this, point, m_width, m_height);
    ::ClipCursor(&limits);
    SetCapture();
    m_dragging = TRUE;
    // The press point stays fixed for the whole drag. Pressed at x 40 and moved to 47, the window
    // shifts by 7 and the pointer is at client x 40 again, so the next move measures only what is
    // new.
    m_pressX = point.x;
    m_pressY = point.y;
}

void CPictureDialog::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_dragging)
        MoveBy(point.x - m_pressX, point.y - m_pressY);
    else
        CDialog::OnMouseMove(nFlags, point);
}

void CPictureDialog::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_dragging) {
        CDialog::OnLButtonUp(nFlags, point);
        return;
    }
    ::ClipCursor(nullptr);
    ::ReleaseCapture();
    m_dragging = FALSE;
}

void CPictureDialog::OnDestroy()
{
    CDialog::OnDestroy();
    if (m_hasShadow)
        app::RemoveShadow(this);
}
