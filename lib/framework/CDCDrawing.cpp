// The drawing, text, clipping and printing members of CDC: each forwards to the platform's GDI
// function for m_hDC.

#include "framework/CDC.h"

CPoint CDC::MoveTo(int x, int y)
{
    // MoveToEx reports the position it replaces through its last argument, so the caller can move
    // back there later.
    CPoint old;
    ::MoveToEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::MoveTo(POINT point)
{
    return MoveTo(point.x, point.y);
}

BOOL CDC::LineTo(int x, int y)
{
    // GDI stops just short of (x, y) but makes it the current position, so chained calls join
    // without drawing the shared point twice.
    return ::LineTo(m_hDC, x, y);
}

BOOL CDC::LineTo(POINT point)
{
    return LineTo(point.x, point.y);
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    return ::Polyline(m_hDC, lpPoints, nCount);
}

BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    // GDI joins the last point to the first, so the outline closes without repeating a point;
    // Polyline leaves it open.
    return ::Polygon(m_hDC, lpPoints, nCount);
}

BOOL CDC::PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount)
{
    // With nCount 2 and counts {3, 4}, GDI reads seven points: the first three make one polygon,
    // the next four the other.
    return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    return ::Rectangle(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Rectangle(LPCRECT lpRect)
{
    // The null test short-circuits, so a null rectangle answers FALSE and nothing is drawn.
    return lpRect && Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    return ::Ellipse(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Ellipse(LPCRECT lpRect)
{
    return lpRect && Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    // Both are tested because the brush is dereferenced to get its handle.
    if (lpRect && pBrush)
        ::FillRect(m_hDC, lpRect, *pBrush);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (lpRect && pBrush)
        ::FrameRect(m_hDC, lpRect, *pBrush);
}

void CDC::InvertRect(LPCRECT lpRect)
{
    // Inverting the same rectangle a second time restores the pixels.
    if (lpRect)
        ::InvertRect(m_hDC, lpRect);
}

void CDC::DrawFocusRect(LPCRECT lpRect)
{
    // GDI draws this by XOR, so a second call with the same rectangle erases it. Calls must
    // therefore come in pairs.
    if (lpRect)
        ::DrawFocusRect(m_hDC, lpRect);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    if (!lpRect)
        return;
    // The brush lives only for this call and its destructor frees the GDI object, so repeated
    // fills leave no brushes behind.
    CBrush brush(clr);
    // Creating a brush can fail, for instance when GDI objects run out; the fill is then skipped.
    if (brush.m_hObject)
        ::FillRect(m_hDC, lpRect, brush);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // The right and bottom edges are exclusive: x 10 with cx 5 gives right 15 and fills columns 10
    // to 14.
    const CRect rect(x, y, x + cx, y + cy);
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    if (!lpRect)
        return;
    const CRect r(lpRect);
    // The two light strips stop one pixel short, leaving the shared corners to the other colour.
    // For a rectangle (0, 0, 10, 6) the top strip covers columns 0 to 8 of row 0 and the left
    // strip rows 0 to 4 of column 0.
    FillSolidRect(r.left, r.top, r.Width() - 1, 1, clrTopLeft);
    FillSolidRect(r.left, r.top, 1, r.Height() - 1, clrTopLeft);
    // The right strip runs the full height and the bottom strip the full width. In the same
    // example they are column 9, rows 0 to 5, and row 5, columns 0 to 9, so the top right and
    // bottom left corners get clrBottomRight.
    FillSolidRect(r.right - 1, r.top, 1, r.Height(), clrBottomRight);
    FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, clrBottomRight);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    return ::SetPixel(m_hDC, x, y, crColor);
}

COLORREF CDC::GetPixel(int x, int y) const
{
    return ::GetPixel(m_hDC, x, y);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

BOOL CDC::BitBlt(
    int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // A null pSrcDC becomes a null handle, which suits raster operations that read no source, such
    // as BLACKNESS or PATCOPY.
    return ::BitBlt(
        m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
    int nSrcWidth, int nSrcHeight, DWORD dwRop)
{
    // When the sizes differ, the mode set by SetStretchBltMode decides how pixels are merged or
    // repeated.
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
        nSrcWidth, nSrcHeight, dwRop);
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    // A null region or brush answers FALSE before either is dereferenced.
    return pRgn && pBrush && ::FillRgn(m_hDC, *pRgn, *pBrush);
}

// ---- Text --------------------------------------------------------------------------------------

BOOL CDC::TextOut(int x, int y, LPCSTR lpszString, int nCount)
{
    return ::TextOut(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    // The string's own length is passed, so GDI is not left to look for a terminator.
    return TextOut(x, y, str, str.GetLength());
}

int CDC::DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    return ::DrawText(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return DrawText(str, str.GetLength(), lpRect, nFormat);
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const
{
    CSize size;
    // On failure the answer is a fresh CSize, not whatever the call may have left in size.
    if (!::GetTextExtentPoint32(m_hDC, lpszString, nCount, &size))
        return CSize();
    return size;
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(str, str.GetLength());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    return ::GetTextMetrics(m_hDC, lpMetrics);
}

// ---- Clipping ----------------------------------------------------------------------------------

int CDC::SelectClipRgn(CRgn* pRgn)
{
    // GDI copies the region, so pRgn may be destroyed or changed afterwards. A null pRgn removes
    // the clip region.
    return ::SelectClipRgn(m_hDC, pRgn ? static_cast<HRGN>(pRgn->m_hObject) : nullptr);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    return ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
}

int CDC::IntersectClipRect(LPCRECT lpRect)
{
    // ERROR is also what GDI answers on failure, so callers need one test for both; a null
    // rectangle leaves the clip as it was.
    return lpRect ? IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom)
                  : ERROR;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
}

int CDC::ExcludeClipRect(LPCRECT lpRect)
{
    return lpRect ? ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom)
                  : ERROR;
}

int CDC::GetClipBox(LPRECT lpRect) const
{
    return ::GetClipBox(m_hDC, lpRect);
}

BOOL CDC::PtVisible(int x, int y) const
{
    return ::PtVisible(m_hDC, x, y);
}

BOOL CDC::RectVisible(LPCRECT lpRect) const
{
    return lpRect && ::RectVisible(m_hDC, lpRect);
}

// ---- Printing ----------------------------------------------------------------------------------

int CDC::StartDoc(LPCSTR lpszDocName)
{
    // Zeroing leaves the other members null, so output goes to the device this context was made
    // for and not to a file.
    DOCINFO info {};
    // GDI needs the structure's size filled in before the call.
    info.cbSize = sizeof info;
    info.lpszDocName = lpszDocName;
    return StartDoc(&info);
}

int CDC::StartDoc(const DOCINFO* lpDocInfo)
{
    // A job number above zero means success; zero or less is an error, after which no page should
    // be started.
    return ::StartDoc(m_hDC, lpDocInfo);
}

int CDC::EndDoc()
{
    return ::EndDoc(m_hDC);
}

int CDC::AbortDoc()
{
    return ::AbortDoc(m_hDC);
}

int CDC::StartPage()
{
    return ::StartPage(m_hDC);
}

int CDC::EndPage()
{
    return ::EndPage(m_hDC);
}
