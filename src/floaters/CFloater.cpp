/*
 * Gives the tool floaters their common behaviour: a bitmap face, a shadow, dragging, widening and
 * closing. Style bits read at creation decide which of these apply. A mouse press either posts the
 * floater's command to the main window or starts a drag, whose mode and press position OnMouseMove
 * uses until the button is released. Size and position changes go through SizeTo and MoveBy, which
 * hide the shadow first and show it again afterwards.
 */
#include "floaters/CFloater.h"

#include "app/AppAccess.h"
#include "controls/DragLimits.h"
#include "framework/Afx.h"
#include "framework/CPaintDC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFloater, CWnd)

BEGIN_MESSAGE_MAP(CFloater, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_MOVE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CFloater::~CFloater()
{
    // A derived class with child controls has to destroy the window in its own destructor, because
    // its members are already gone when this one runs.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CFloater::Create(DWORD style, const RECT& rect, CWnd* parent, UINT commandId)
{
    RECT r = rect;
    // A default coordinate stands for the last place OnMove recorded, so a floater created again
    // opens where it was.
    if (r.left == LONG(CW_USEDEFAULT))
        r.left = m_x;
    if (r.top == LONG(CW_USEDEFAULT))
        r.top = m_y;
    // Callers pass 1 as right and bottom: the face gives the size, until then there is none.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    m_commandId = commandId;
    return CWnd::Create(nullptr, nullptr, style, r, parent, commandId);
}

int CFloater::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    app::AddShadow(this);
    m_sizeToBitmap = cs->style & kSizeToBitmap;
    m_closeCorner = cs->style & kCloseCorner;
    m_bit2 = cs->style & kBit2;
    m_widenStrip = cs->style & kWidenStrip;
    return 0;
}

void CFloater::OnDestroy()
{
    CWnd::OnDestroy();
    app::RemoveShadow(this);
    // The face goes with the window, so SetBitmap has to be called again after the floater is
    // created anew.
    m_face.Release();
}

void CFloater::SetBitmap(LPCSTR path)
{
    m_face.Load(path);
    // The size follows the bitmap only while the window exists and its style asked for it.
    if (m_face.IsValid() && m_sizeToBitmap && m_hWnd)
        SizeTo(m_face.Width(), m_face.Height());
}

void CFloater::SizeTo(int cx, int cy)
{
    app::HideShadow(this, TRUE);
    SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    KeepInsideParent();
    app::ShowShadow(this, TRUE);
}

// A face taller or wider than the room left below or beside its place would put the close
// corner out of reach: the floater moves up or left until it fits, never past the top left.
void CFloater::KeepInsideParent()
{
    CWnd* parent = GetParent();
    // Only a child window is held inside its parent; any other floater keeps its place.
    if (!(GetStyle() & WS_CHILD) || !parent || !parent->m_hWnd)
        return;
    CRect area, at;
    parent->GetClientRect(&area);
    GetWindowRect(&at);
    parent->ScreenToClient(&at);
    // In a parent 800 wide, a floater 248 wide at 700 moves to 552. One 900 wide would get -100,
    // which the outer max turns into 0.
    const int left = std::max(0, std::min(int(at.left), int(area.right) - at.Width()));
    const int top = std::max(0, std::min(int(at.top), int(area.bottom) - at.Height()));
    if (left != at.left || top != at.top)
        SetWindowPos(nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFloater::MoveBy(int dx, int dy)
{
    const POINT corner = controls::MovedCorner(*this, dx, dy);
    app::HideShadow(this, TRUE);
    SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    app::ShowShadow(this, TRUE);
}

void CFloater::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    m_width = cx;
    m_height = cy;
}

void CFloater::OnMove(int x, int y)
{
    CWnd::OnMove(x, y);
    m_x = x;
    m_y = y;
}

BOOL CFloater::OnEraseBkgnd(CDC* pDC)
{
    // Reporting the background as erased avoids a flash before OnPaint draws the face.
    return m_face.IsValid() ? TRUE : CWnd::OnEraseBkgnd(pDC);
}

void CFloater::OnPaint()
{
    CPaintDC dc(this);
    if (m_face.IsValid())
        m_face.Draw(&dc);
}

bool CFloater::InCloseCorner(POINT p, int height)
{
    return p.x >= 0 && p.x < kHandle && p.y >= height - kHandle && p.y < height
        && p.y + (height - kHandle) > p.x;
}

void CFloater::PostToMainWindow() const
{
    // The command is posted, not sent, so the mouse or key handler has returned before the main
    // window acts on it, even if that destroys this floater.
    if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd)
        main->PostMessage(WM_COMMAND, m_commandId, 0);
}

void CFloater::BeginDrag(DragMode mode, CPoint point)
{
    const RECT limits = mode == kWidening
        ? controls::WideningLimits(*this, point, m_width, m_face.Width())
        : controls::MovingLimits(*this, point, m_width, m_height);
    ::ClipCursor(&limits);
    // Capture keeps the mouse messages coming here when the pointer leaves the floater. The press
    // values recorded below stay fixed for the whole drag.
    BringWindowToTop();
    SetCapture();
    m_dragMode = mode;
    m_pressX = point.x;
    m_pressY = point.y;
    m_pressWidth = m_width;
    m_pressHeight = m_height;
}

void CFloater::OnLButtonDown(UINT, CPoint point)
{
    // The floater needs the focus for Escape to reach OnKeyDown.
    if (GetFocus() != this)
        SetFocus();
    if (m_closeCorner && InCloseCorner(point, m_height)) {
        PostToMainWindow();
        return;
    }
    const bool inWidenStrip
        = point.x >= m_width - kHandle && point.x < m_width && point.y >= 0 && point.y < m_height;
    BeginDrag(m_widenStrip && inWidenStrip ? kWidening : kMoving, point);
}

void CFloater::OnMouseMove(UINT, CPoint point)
{
    // The left edge stays put while widening, so the width follows the pointer: pressed at 240 in
    // a width of 244, a pointer at 300 gives 304.
    if (m_dragMode == kWidening)
        SizeTo(m_pressWidth - m_pressX + point.x, m_pressHeight);
    else if (m_dragMode == kMoving)
        MoveBy(point.x - m_pressX, point.y - m_pressY);
    else
        Default();
}

void CFloater::OnLButtonUp(UINT, CPoint)
{
    if (m_dragMode == kNoDrag) {
        Default();
        return;
    }
    ::ClipCursor(nullptr);
    ::ReleaseCapture();
    // The cursor limits apply to the whole screen, so they are lifted before the drag counts as
    // over.
    m_dragMode = kNoDrag;
}

void CFloater::OnKeyDown(UINT nChar, UINT, UINT)
{
    // Escape sends the same command as the close corner, and does so even without the close corner
    // style.
    if (nChar == VK_ESCAPE)
        PostToMainWindow();
    else
        Default();
}
