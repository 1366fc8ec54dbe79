/*
 * Tracks the tool under the mouse and feeds a tooltip control with the messages it needs. Update
 * asks the owner for a hit, swaps the registered tool if it differs from the last one, and then
 * passes the message on through Relay. m_hit and m_tool describe the registered tool together;
 * m_hit of -1 means there is none and m_tool is stale.
 */
#include "framework/CToolTipFilter.h"

#include "framework/Afx.h"
#include "framework/CWnd.h"

CToolTipFilter::CToolTipFilter(HWND hOwner)
{
    platform::controls::RegisterControlClasses();
    m_hWndTip = ::CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP,
        0, 0, 0, 0, hOwner, nullptr, AfxGetInstanceHandle(), nullptr);
}

CToolTipFilter::~CToolTipFilter()
{
    // The control is a popup owned by hOwner, and the system destroys it along with its owner, so
    // the handle may already be dead here.
    if (m_hWndTip && ::IsWindow(m_hWndTip))
        ::DestroyWindow(m_hWndTip);
}

void CToolTipFilter::Clear()
{
    // The control looks the tool up by the window and identifier in m_tool, so this must run
    // before m_tool is overwritten.
    if (m_hit != -1)
        ::SendMessage(m_hWndTip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&m_tool));
    m_hit = -1;
}

void CToolTipFilter::Update(const CWnd& owner, const MSG& msg)
{
    // These macros keep the sign, which matters when a captured mouse is left of or above the
    // window.
    POINT point { GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam) };
    if (msg.hwnd != owner.m_hWnd)
        ::MapWindowPoints(msg.hwnd, owner.m_hWnd, &point, 1);

    TOOLINFO ti {};
    ti.cbSize = sizeof ti;
    const INT_PTR hit = owner.OnToolHitTest(CPoint(point), &ti);
    if (hit != -1 && !ti.hwnd)
        ti.hwnd = owner.m_hWnd;
    // Two markers may share an identifier: a tool that moved is a new tool.
    const bool same = hit == m_hit
        && (hit == -1
            || (ti.hwnd == m_tool.hwnd && ti.uId == m_tool.uId
                && ::EqualRect(&ti.rect, &m_tool.rect)));
    if (!same) {
        Clear();
        if (hit != -1) {
            if (!ti.lpszText)
                ti.lpszText = LPSTR_TEXTCALLBACK;
            m_tool = ti;
            m_hit = hit;
            ::SendMessage(m_hWndTip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&m_tool));
        }
    }
    Relay(msg, point);
}

void CToolTipFilter::Relay(const MSG& msg, POINT ownerPoint)
{
    // The control finds the tool from the message's window (and, for a rectangle tool, the
    // point in that window), so the message is put in the tool's terms.
    MSG relay = msg;
    // For this flag uId is itself a window handle, and the control matches on the window alone, so
    // the coordinates stay as they are.
    if (m_hit != -1 && (m_tool.uFlags & TTF_IDISHWND)) {
        relay.hwnd = reinterpret_cast<HWND>(m_tool.uId);
    } else {
        const HWND target = m_hit != -1 ? m_tool.hwnd : msg.hwnd;
        POINT point = ownerPoint;
        if (m_hit == -1)
            point = { GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam) };
        relay.hwnd = target;
        // The casts keep the low 16 bits: -5 is packed as 0xFFFB and reads back as -5 with
        // GET_X_LPARAM.
        relay.lParam = MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
    }
    ::SendMessage(m_hWndTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
}
