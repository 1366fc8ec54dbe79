#pragma once

// A device context. A CDC that made or attached its context deletes it when destroyed
// (CPaintDC, CClientDC and CWindowDC give theirs back to the window instead). SelectObject
// answers the wrapper of the object it replaced, so the old one can be selected back.

#include "framework/CBitmap.h"
#include "framework/CBrush.h"
#include "framework/CFont.h"
#include "framework/CHandleMap.h"
#include "framework/CPalette.h"
#include "framework/CPen.h"
#include "framework/CRect.h"
#include "framework/CRgn.h"
#include "framework/CString.h"

class CDC : public CObject {
    DECLARE_DYNCREATE(CDC)

public:
    // Null while no context is held. Assigning it directly would bypass the handle map, and
    // FromHandle would then not find this object; use Attach and Detach.
    HDC m_hDC = nullptr;

    CDC() = default;
    ~CDC() override;
    // Two objects holding the same handle would both delete it, so copying is ruled out.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Lets a CDC stand where a GDI function wants an HDC; ownership stays with the object.
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    // Answers the object that attached hDC, or else a temporary wrapper from the handle map.
    static CDC* FromHandle(HDC hDC);

    BOOL Attach(HDC hDC);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL CreateDC(
        LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const DEVMODE* lpInitData);
    BOOL DeleteDC();
    int SaveDC();
    BOOL RestoreDC(int nSavedDC);
    int GetDeviceCaps(int nIndex) const;

    // ---- Objects ------------------------------------------------------------------------------
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    CGdiObject* SelectObject(CGdiObject* pObject);
    // Selecting a region sets the clip to a copy of it; answers the region kind.
    int SelectObject(CRgn* pRgn);
    CGdiObject* SelectStockObject(int nIndex);
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    // Takes effect for the palette chosen by SelectPalette, so call it after that.
    UINT RealizePalette();

    // ---- Attributes ---------------------------------------------------------------------------
    COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const;
    // TRANSPARENT leaves what lies behind text untouched; OPAQUE fills it with the SetBkColor
    // colour.
    int SetBkMode(int nBkMode);
    int GetBkMode() const;
    int SetROP2(int nDrawMode);
    UINT SetTextAlign(UINT nFlags);
    int SetStretchBltMode(int nStretchMode);
    int SetMapMode(int nMapMode);
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point);
    CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CPoint SetWindowOrg(int x, int y);
    CPoint GetCurrentPosition() const;
    COLORREF GetNearestColor(COLORREF crColor) const;

    // ---- Drawing ------------------------------------------------------------------------------
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point);
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point);
    BOOL Polyline(const POINT* lpPoints, int nCount);
    BOOL Polygon(const POINT* lpPoints, int nCount);
    // lpPolyCounts holds nCount entries, and lpPoints holds the points of all the polygons end to
    // end.
    BOOL PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT lpRect);
    // Draws nothing when either pointer is null.
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    void InvertRect(LPCRECT lpRect);
    void DrawFocusRect(LPCRECT lpRect);
    // Fills with a colour; the selected brush stays as it is.
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    // Takes a width and a height, unlike Rectangle and Ellipse, which take two corners.
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    // A one-pixel frame: top and left in one colour, right and bottom in the other.
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    COLORREF GetPixel(int x, int y) const;
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
    BOOL BitBlt(
        int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
        int nSrcWidth, int nSrcHeight, DWORD dwRop);
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);

    // ---- Text ---------------------------------------------------------------------------------
    BOOL TextOut(int x, int y, LPCSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);
    // lpRect is not const because DT_CALCRECT makes GDI write the measured size into it.
    int DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    CSize GetTextExtent(LPCSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;

    // ---- Clipping -----------------------------------------------------------------------------
    int SelectClipRgn(CRgn* pRgn);
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT lpRect);
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT lpRect);
    int GetClipBox(LPRECT lpRect) const;
    BOOL PtVisible(int x, int y) const;
    BOOL RectVisible(LPCRECT lpRect) const;

    // ---- Printing -----------------------------------------------------------------------------
    int StartDoc(LPCSTR lpszDocName);
    // Opens a print job: each page then goes between StartPage and EndPage, and EndDoc finishes
    // the job or AbortDoc drops it.
    int StartDoc(const DOCINFO* lpDocInfo);
    int EndDoc();
    int AbortDoc();
    int StartPage();
    int EndPage();
};
