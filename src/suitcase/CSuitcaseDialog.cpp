/*
 * Shows the packed items as pictures in a case and turns mouse drags between the case and the menu
 * bar into packing and unpacking. Opening blends the case with the map, creates the pictures and
 * lays out the packed ones. While the dialog has the focus it holds the mouse: a press chooses the
 * picture and the drag mode, moves change the cursor, and the release changes the item and lays
 * the case out again. A picture's control identifier is its item's index, which links it to the
 * suitcase and to the menu commands.
 */
#include "suitcase/CSuitcaseDialog.h"

#include "app/AppAccess.h"
#include "controls/CDropMenu.h"
#include "framework/Afx.h"
#include "framework/CWinApp.h"
#include "suitcase/CSuitcase.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSuitcaseDialog, CPictureDialog)

BEGIN_MESSAGE_MAP(CSuitcaseDialog, CPictureDialog)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_CANCELMODE()
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

bool IsSuitcaseCommand(int id)
{
    return id >= int(CSuitcase::kFirstCommand) && id <= int(CSuitcase::kLastCommand);
}

// Integer division brings an item's ten commands back to one index: 10030 to 10039 all give 3. The
// caller checks the range first with IsSuitcaseCommand.
int ItemOfCommand(int id)
{
    return (id - int(CSuitcase::kFirstCommand)) / CSuitcase::kCommandsPerItem;
}

} // namespace

CSuitcaseDialog::CSuitcaseDialog(CWnd* pParent, CSuitcase& suitcase)
    : CPictureDialog(kTemplate, pParent)
    , m_suitcase(suitcase)
{
    m_face.Load(app::GetGraphicPath() + "suitcase.bmp");
    // The case lies on the map it lets show through: no strip to drag it by, no shadow.
    m_dragStrip = FALSE;
    m_hasShadow = FALSE;
    if (CWinApp* application = AfxGetApp()) {
        m_dropCursor = application->LoadCursor(kDropCursor);
        m_noDropCursor = application->LoadCursor(kNoDropCursor);
    }
}

CSuitcaseDialog::~CSuitcaseDialog() = default;

void CSuitcaseDialog::PlaceOver(CWnd& host)
{
    RECT bar {};
    if (m_menuBar && m_menuBar->m_hWnd) {
        m_menuBar->GetClientRect(&bar);
        m_menuBar->ClientToScreen(&bar);
        // The bar's rectangle goes through screen coordinates into the host's, since the two
        // windows have different origins.
        host.ScreenToClient(&bar);
        SetPlacement(bar.right, bar.top, kPlaceRight | kPlaceBottom);
        return;
    }
    SetPlacement(kGap, kGap, kPlaceLeft | kPlaceTop);
}

BOOL CSuitcaseDialog::OnInitDialog()
{
    CPictureDialog::OnInitDialog();
    ComposeOverMap();
    MakePictures();
    // Layout arranges the boxes that MakePictures has just created, so it has to follow it.
    Layout();
    SetFocus();
    // FALSE tells the dialog manager that the focus is already set. Taking the focus also starts
    // the mouse capture, through OnSetFocus.
    return FALSE;
}

// The case's index-0 pixels show the map that lies under the dialog.
void CSuitcaseDialog::ComposeOverMap()
{
    const CDib map = app::GetMapBuffer();
    CWnd* parent = GetParent();
    if (!m_face.IsValid() || !map.IsValid() || !parent)
        return;
    CRect area(0, 0, m_face.Width(), m_face.Height());
    ClientToScreen(&area);
    parent->ScreenToClient(&area);
    CDib composed = map.Cut(&area);
    if (!composed.IsValid())
        return;
    const RECT whole { 0, 0, m_face.Width(), m_face.Height() };
    // The face is replaced only when the whole blend has worked; after a failure the case is drawn
    // as it was loaded.
    if (composed.CopyFrom(m_face, &whole, &whole, 0))
        m_face = composed;
}

void CSuitcaseDialog::MakePictures()
{
    for (int i = 0; i < m_suitcase.GetCount(); ++i) {
        const CString path = m_suitcase.GetCaseButton(i);
        CDib picture;
        // An item without a loadable picture gets no box, so a position in m_pictures need not
        // equal an item index. Look boxes up through PictureOf instead.
        if (path.IsEmpty() || !picture.Load(path) || !picture.IsValid())
            continue;
        auto box = std::make_unique<CPictureBox>();
        const RECT rect { 0, 0, picture.Width(), picture.Height() };
        if (!box->Create(WS_CHILD, rect, this, UINT(i)))
            continue;
        box->SetPalette(app::GetAppPalette());
        box->SetPicture(path);
        // Boxes are created without WS_VISIBLE, so an unpacked item's box exists but stays hidden,
        // ready for Pack to show.
        if (m_suitcase.IsPacked(i))
            box->ShowWindow(SW_SHOW);
        m_pictures.push_back(std::move(box));
    }
}

void CSuitcaseDialog::Layout()
{
    CRect client;
    GetClientRect(&client);
    int x = kLeft, y = kTop, rowHeight = 0;
    for (const auto& box : m_pictures) {
        if (!m_suitcase.IsPacked(box->GetDlgCtrlID()))
            continue;
        CRect r;
        box->GetWindowRect(&r);
        // In a client area 400 wide the limit is 336. A first picture 150 wide sits at 32 and the
        // next would start at 198 and end at 348, so it wraps: with a row height of 100 it goes to
        // x 32, y 180.
        if (x + r.Width() > client.Width() - kRightMargin) {
            x = kLeft;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        box->MoveWindow(x, y, r.Width(), r.Height(), TRUE);
        x += r.Width() + kGap;
        rowHeight = std::max(rowHeight, r.Height());
    }
}

CPictureBox* CSuitcaseDialog::PictureOf(int item) const
{
    for (const auto& box : m_pictures)
        if (box->GetDlgCtrlID() == item)
            return box.get();
    return nullptr;
}

void CSuitcaseDialog::Unpack(CPictureBox* picture)
{
    picture->ShowWindow(SW_HIDE);
    const int item = picture->GetDlgCtrlID();
    if (m_suitcase.SetPacked(item, 0) && m_menuBar && m_menuBar->m_hWnd)
        m_suitcase.AddMenuButton(*m_menuBar, item);
}

void CSuitcaseDialog::Pack(CPictureBox* picture)
{
    picture->ShowWindow(SW_SHOW);
    auto at = std::find_if(m_pictures.begin(), m_pictures.end(),
        [picture](const auto& box) { return box.get() == picture; });
    // Moves the picture to the end and the later ones forward, so the item packed last is laid out
    // last: A, B, C becomes B, C, A when A is packed. The boxes themselves are not recreated, so
    // pointers to them stay valid.
    if (at != m_pictures.end())
        std::rotate(at, at + 1, m_pictures.end());
    const int item = picture->GetDlgCtrlID();
    if (m_suitcase.SetPacked(item, 1) && m_menuBar && m_menuBar->m_hWnd)
        m_menuBar->RemoveItem(CSuitcase::ButtonCommand(item), 0);
}

// Counts the suitcase buttons on the bar. Above the limit it also points m_dragged at the first of
// them that has a picture, and the caller relies on that change to know what to pack.
bool CSuitcaseDialog::TooManyUnpacked()
{
    if (!m_menuBar || !m_menuBar->m_hWnd)
        return false;
    int unpacked = 0;
    for (int i = 0; i < m_menuBar->GetItemCount(); ++i)
        unpacked += IsSuitcaseCommand(m_menuBar->GetItemID(i));
    if (unpacked <= app::MaxSuitcaseItems())
        return false;
    for (int i = 0; i < m_menuBar->GetItemCount(); ++i) {
        const int id = m_menuBar->GetItemID(i);
        if (!IsSuitcaseCommand(id))
            continue;
        if (CPictureBox* picture = PictureOf(ItemOfCommand(id))) {
            m_dragged = picture;
            return true;
        }
    }
    return false;
}

bool CSuitcaseDialog::PointIn(POINT screen, const CWnd* window)
{
    if (!window || !window->m_hWnd)
        return false;
    CRect r;
    window->GetClientRect(&r);
    window->ClientToScreen(&r);
    return r.PtInRect(screen);
}

bool CSuitcaseDialog::InMenuBar(POINT screen) const
{
    return m_menuBar && m_menuBar->IsWindowVisible() && PointIn(screen, m_menuBar);
}

void CSuitcaseDialog::SetDragCursor(HCURSOR cursor)
{
    // Moves that stay over the same kind of place need no new cursor call.
    if (cursor == m_shownCursor)
        return;
    m_shownCursor = cursor;
    ::SetCursor(cursor);
}

void CSuitcaseDialog::OnLButtonDown(UINT nFlags, CPoint point)
{
    POINT screen = point;
    ClientToScreen(&screen);
    // With the mouse captured, a press on a picture arrives here instead of at the picture, so the
    // window under the point has to be looked up.
    CWnd* under = CWnd::WindowFromPoint(screen);
    if (under && under != this && under->GetParent() == this) {
        m_dragged = PictureOf(under->GetDlgCtrlID());
        m_dragMode = m_dragged ? kFromSuitcase : kNoDrag;
    } else if (InMenuBar(screen)) {
        POINT local = screen;
        m_menuBar->ScreenToClient(&local);
        const int id = m_menuBar->ItemFromPoint(local.x, local.y);
        // A button whose item has no picture starts no drag, because Pack needs a picture to show.
        if (IsSuitcaseCommand(id) && (m_dragged = PictureOf(ItemOfCommand(id))) != nullptr)
            m_dragMode = kFromMenuBar;
    }
    if (m_dragMode != kNoDrag) {
        // The earlier cursor is kept so that the release can put it back.
        m_savedCursor = ::SetCursor(m_dropCursor);
        m_shownCursor = m_dropCursor;
    }
    CPictureDialog::OnLButtonDown(nFlags, point);
}

void CSuitcaseDialog::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_dragMode == kNoDrag) {
        CPictureDialog::OnMouseMove(nFlags, point);
        return;
    }
    POINT screen = point;
    ClientToScreen(&screen);
    SetDragCursor(InMenuBar(screen) || PointIn(screen, this) ? m_dropCursor : m_noDropCursor);
}

void CSuitcaseDialog::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_dragMode == kNoDrag) {
        CPictureDialog::OnLButtonUp(nFlags, point);
        return;
    }
    ::SetCursor(m_savedCursor);
    POINT screen = point;
    ClientToScreen(&screen);
    // Only a drop on the opposite side changes an item; released elsewhere, it stays where it was.
    if (m_dragMode == kFromMenuBar && PointIn(screen, this)) {
        Pack(m_dragged);
        Layout();
    } else if (m_dragMode == kFromSuitcase && InMenuBar(screen)) {
        // Unpack comes first so that the count includes the new button. If that is one too many,
        // m_dragged has been switched by the time Pack receives it, so the picture packed can
        // differ from the one dropped.
        Unpack(m_dragged);
        if (TooManyUnpacked())
            Pack(m_dragged);
        Layout();
    }
    EndDrag();
}

void CSuitcaseDialog::OnSetFocus(CWnd* pOldWnd)
{
    CPictureDialog::OnSetFocus(pOldWnd);
    // Holding the mouse lets presses on the menu bar reach the dialog.
    if (CWnd::GetCapture() != this)
        SetCapture();
}

void CSuitcaseDialog::OnKillFocus(CWnd* pNewWnd)
{
    CPictureDialog::OnKillFocus(pNewWnd);
    // The check leaves alone a capture that another window has taken meanwhile.
    if (CWnd::GetCapture() == this)
        ::ReleaseCapture();
}

void CSuitcaseDialog::EndDrag()
{
    m_dragMode = kNoDrag;
    m_dragged = nullptr;
}

// Windows sends this message when, for example, a message box opens. The drag ends without moving
// the item.
void CSuitcaseDialog::OnCancelMode()
{
    CPictureDialog::OnCancelMode();
    EndDrag();
    if (CWnd::GetCapture() == this)
        ::ReleaseCapture();
}

void CSuitcaseDialog::OnSize(UINT nType, int cx, int cy)
{
    CPictureDialog::OnSize(nType, cx, cy);
    // A size message can arrive before the pictures exist; the list is then empty and nothing is
    // moved.
    Layout();
}

void CSuitcaseDialog::OnDestroy()
{
    CPictureDialog::OnDestroy();
    if (CWnd::GetCapture() == this)
        ::ReleaseCapture();
    // The child windows are destroyed before clear frees the objects that own them.
    for (auto& box : m_pictures)
        if (box->m_hWnd)
            box->DestroyWindow();
    m_pictures.clear();
}
