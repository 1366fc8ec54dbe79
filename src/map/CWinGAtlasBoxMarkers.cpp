// The map view's multimedia markers: their tooltips and cursors, a click on one, the pin menu
// of a marker with several kinds of material, the one multimedia floater, and printing.

#include "app/AppAccess.h"
#include "app/IniFile.h"
#include "controls/ToolTipText.h"
#include "database/CAtlasDataBase.h"
#include "database/ResolveLink.h"
#include "framework/Afx.h"
#include "framework/CDC.h"
#include "framework/CWaitCursor.h"
#include "map/CWinGAtlasBox.h"
#include "map/WindowExists.h"
#include "multimedia/CMMFloatLanguage.h"
#include "multimedia/CMMFloatPicture.h"
#include "multimedia/CMMFloatProfile.h"
#include "multimedia/CMMFloatText.h"
#include "multimedia/CMMFloatVideo.h"
#include "multimedia/SoundFile.h"

#include <cstdio>
#include <cstdlib>
#include <strings.h>

using map::Exists;

namespace {

constexpr UINT kMarkerClassPrefix = 12016;
constexpr UINT kPrintNotice = 12013;
constexpr UINT kMultimediaTip = 12012;
constexpr UINT kPronunciationKind = 32;
constexpr UINT kPanTipFirst = 32800;
constexpr int kTipSquare = 32;
constexpr int kToolInfoSize = 40;
constexpr int kDocInfoSize = 20;
constexpr DWORD kPinMenuStyle = 0x400000A4;
// A marker code is the place number times 100 plus the sum of its kind bits. Code 123437 is place
// 1234 with kinds 37, which is 32 + 4 + 1.
constexpr UINT kCodeBase = 100;

// One kind of material: its bit in a marker code, the tool id its tooltip reports and the command
// its pin menu entry sends.
struct MarkerKind {
    UINT bit;
    UINT tip;
    UINT command;
};

// In the order the pin menu lists them; a kind's row in "pinmenu.bmp" is its index here.
constexpr MarkerKind kKinds[] = {
    { 8, 12008, 2100 },
    { 4, 12007, 2101 },
    { 2, 12006, 2102 },
    { 1, 12005, 2103 },
    { 16, 12009, 2104 },
    { kPronunciationKind, 12011, CWinGAtlasBox::kPinPronunciation },
    { 64, 12010, 2105 },
};

// Looks for an exact match, not for a bit within a sum. 4 finds its row, but 36 (32 + 4) gives
// null, which is how callers tell one kind from several.
const MarkerKind* KindOfBit(UINT bit)
{
    for (const MarkerKind& kind : kKinds)
        if (kind.bit == bit)
            return &kind;
    return nullptr;
}

const MarkerKind* KindOfCommand(UINT command)
{
    for (const MarkerKind& kind : kKinds)
        if (kind.command == command)
            return &kind;
    return nullptr;
}

// Searches for the whole code, kinds included, not the place number alone. The fixed text takes 17
// characters and a DWORD at most ten digits, so with the closing quote and terminator at most 29
// of the 48 bytes are used.
CString PlaceQuery(DWORD code)
{
    char query[48];
    std::snprintf(
        query, sizeof query, "\"<PLACE_ID>\" {{ \"%lu\"", static_cast<unsigned long>(code));
    return query;
}

// The floater a record kind opens, and its face. Kinds whose floaters are not part of the
// program yet open nothing, as an unknown kind would.
struct FloaterKind {
    const char* kind;
    const char* face;
    CMMFloater* (*make)();
};

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. A null maker marks a kind that is known but opens no floater.
constexpr FloaterKind kFloaterKinds[] = {
    { "CP", "mmprof.bmp", []() -> CMMFloater* { return new CMMFloatProfile; } },
    { "VI", "mmvideo.bmp", []() -> CMMFloater* { return new CMMFloatVideo; } },
    { "AU", "mmlang.bmp", []() -> CMMFloater* { return new CMMFloatLanguage; } },
    { "IM", "mmpict.bmp", []() -> CMMFloater* { return new CMMFloatPicture; } },
    { "TX", "mmtext.bmp", []() -> CMMFloater* { return new CMMFloatText; } },
    { "WWVI", "mmwwf.bmp", nullptr },
    { "WWIM", "mmwwf.bmp", nullptr },
    { "WWTX", "mmwwf.bmp", nullptr },
};

const FloaterKind* FloaterOfKind(const CString& kind)
{
    for (const FloaterKind& floater : kFloaterKinds)
        if (::strcasecmp(kind, floater.kind) == 0)
            return &floater;
    return nullptr;
}

} // namespace

void CWinGAtlasBox::SetMarkersVisible(BOOL visible)
{
    CString prefix;
    // An empty prefix has to stop here: comparing zero characters matches every name, so all
    // objects would be switched.
    if (!prefix.LoadString(kMarkerClassPrefix) || prefix.IsEmpty())
        return;
    const size_t length = size_t(prefix.GetLength());
    for (int i = 0; i < GetObjectCount(); ++i)
        if (::strncasecmp(GetObjectName(i), prefix, length) == 0)
            SetObjectVisible(i, visible ? 1 : 0);
}

BOOL CWinGAtlasBox::MarkerCodeAt(CPoint point, DWORD* code) const
{
    double lon = 0, lat = 0;
    return PointToLonLat(point.x, point.y, &lon, &lat) && HitTest(lon, lat, code);
}

// Gives the tool id under the point, or -1 for none. A marker is tested before a band, so one
// lying in an edge band shows its own tip.
INT_PTR CWinGAtlasBox::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (IsTitleShown())
        return -1;
    UINT id = 0;
    RECT rect {};
    DWORD code = 0;
    const int band = EdgeZone(point.x, point.y);
    // Both parts must be nonzero. Code 4 has no place and code 123400 has no kinds, so either goes
    // on to the band test.
    if (MarkerCodeAt(point, &code) && code / kCodeBase != 0 && code % kCodeBase != 0) {
        const MarkerKind* kind = KindOfBit(code % kCodeBase);
        id = kind ? kind->tip : kMultimediaTip;
        // If the marker's rectangle is not available, a 32-pixel square around the mouse serves as
        // the tool area.
        if (!GetObjectRect(code, &rect))
            rect = CRect(point.x - kTipSquare / 2, point.y - kTipSquare / 2,
                point.x + kTipSquare / 2, point.y + kTipSquare / 2);
    } else if (band != kNoBand && CanPanFromBand(band)) {
        // Bands are numbered as pan directions, so north, east, south and west give ids 32800,
        // 32802, 32804 and 32806.
        id = kPanTipFirst + UINT(band);
        const int w = m_bufferWidth, h = m_bufferHeight, b = kBandWidth;
        // Indexed by pan direction, hence the empty rectangles in the diagonal slots 1, 3 and 5.
        const CRect bands[] = { CRect(b, 0, w - b, b), CRect(), CRect(w - b, b, w, h - b), CRect(),
            CRect(b, h - b, w - b, h), CRect(), CRect(0, b, b, h - b) };
        rect = bands[band];
    } else {
        return -1;
    }
    if (pTI) {
        pTI->cbSize = kToolInfoSize;
        pTI->hwnd = m_hWnd;
        pTI->uId = id;
        pTI->rect = rect;
        // The tooltip control asks for the text when it needs it, and OnNotify passes that request
        // to AnswerToolTipText.
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return INT_PTR(id);
}

BOOL CWinGAtlasBox::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    controls::AnswerToolTipText(reinterpret_cast<NMHDR*>(lParam));
    return CAtlasBox::OnNotify(wParam, lParam, pResult);
}

// Over a marker the cursor says a click opens something: a pronunciation or other material.
BOOL CWinGAtlasBox::SetMarkerCursor(CPoint point)
{
    DWORD code = 0;
    if (!MarkerCodeAt(point, &code) || code / kCodeBase == 0 || code % kCodeBase == 0)
        return FALSE;
    // Compares the whole kinds part: a marker with 32 + 4 gets the general marker cursor, since a
    // click on it opens the menu and plays nothing yet.
    const bool pronunciation = code % kCodeBase == kPronunciationKind;
    ::SetCursor(m_cursors[pronunciation ? kPronunciationCursor : kMarkerCursor]);
    return TRUE;
}

BOOL CWinGAtlasBox::OnMarkerClick(CPoint point)
{
    DWORD code = 0;
    if (!MarkerCodeAt(point, &code))
        return FALSE;
    const UINT kinds = UINT(code % kCodeBase);
    if (kinds == 0)
        return FALSE;
    // A menu choice arrives later as a command that names only a kind, so OnCommand needs the
    // place remembered here.
    m_placeNumber = UINT(code / kCodeBase);
    m_placeKinds = kinds;
    // Pronunciation must be tested first, because KindOfBit also finds 32 and would send it to
    // ShowPlaceMedia.
    if (kinds == kPronunciationKind)
        PlayPronunciation(code);
    else if (KindOfBit(kinds))
        ShowPlaceMedia(code);
    else
        ShowPinMenu(point.x, point.y, kinds);
    return TRUE;
}

void CWinGAtlasBox::ShowPlaceMedia(DWORD code)
{
    if (!m_database)
        return;
    CWaitCursor wait;
    if (!m_database->SetView("W0F0"))
        return;
    // Only the first matching record is opened. A negative row means no match, and then any
    // floater already open stays.
    const int row = m_database->FindFirst(PlaceQuery(code));
    if (row >= 0)
        OpenRecord(row);
}

// The row counts within the view the database has selected, so SetView must come before this call.
// The previous floater closes first, even if nothing new opens.
void CWinGAtlasBox::OpenRecord(int row)
{
    CloseMediaFloater();
    if (!m_database)
        return;
    CWaitCursor wait;
    // Replaces the row before any field is read, so kind, coordinates and level all come from the
    // same record.
    row = database::ResolveLink(*m_database, row);
    const CString kind = m_database->GetField(row, 8, 0);
    if (const FloaterKind* floater = FloaterOfKind(kind)) {
        if (!floater->make)
            return;
        m_mediaFloater.reset(floater->make());
        const CRect where(CW_USEDEFAULT, CW_USEDEFAULT, 1, 1);
        if (!m_mediaFloater->Create(
                CMMFloater::kCreateStyle, where, this, CMMFloater::kCloseCommand)) {
            // Drops the object again, so the pointer is not left holding a floater that has no
            // window.
            m_mediaFloater.reset();
            return;
        }
        // ShowRecord receives only a row number, so the database and country list are handed over
        // before it.
        m_mediaFloater->SetDatabase(*m_database);
        m_mediaFloater->SetCountryList(m_countryList);
        m_mediaFloater->ShowRecord(row);
        m_mediaFloater->SetBitmap(app::GetGraphicPath() + floater->face);
        m_mediaFloater->ShowWindow(SW_SHOW);
        m_mediaFloater->BringWindowToTop();
        m_mediaFloater->UpdateWindow();
        return;
    }
    // A kind missing from the table is treated as a location, and the map moves there. Text that
    // holds no number reads as 0.
    const double longitude = std::atof(m_database->GetField(row, 5, 0));
    const double latitude = std::atof(m_database->GetField(row, 6, 0));
    const int level = std::atoi(m_database->GetField(row, 1, 0));
    app::ShowPlaceOnMap(longitude, latitude, app::GetPlaceZoomLevel(level));
}

void CWinGAtlasBox::PlayPronunciation(DWORD code)
{
    CWaitCursor wait;
    if (!m_database || !m_database->SetView("PRONLINK"))
        return;
    const int row = m_database->FindFirst(PlaceQuery(code));
    if (row < 0)
        return;
    multimedia::PlayRowClip(*m_database, row);
}

void CWinGAtlasBox::ShowPinMenu(int x, int y, UINT kinds)
{
    if (Exists(m_pinMenu) || !m_pinMenu.Create(kPinMenuStyle, CRect(), this, 0))
        return;
    std::vector<CPictureMenu::ItemDef> items;
    std::vector<int> rows;
    // r is the kind's row in the strip and j its place in this menu. Kinds 37 picks strip rows 1,
    // 3 and 5 (bits 4, 1 and 32) and stacks them as menu rows 0, 1 and 2.
    for (int r = 0; r < int(std::size(kKinds)); ++r) {
        if (!(kinds & kKinds[r].bit))
            continue;
        const int j = int(items.size());
        items.push_back({ kKinds[r].command,
            { 0, kPinRowHeight * j + 1, kPinMenuWidth / 2,
                kPinRowHeight * j + kPinRowHeight + 1 } });
        rows.push_back(r);
    }
    CDib strip;
    if (!strip.Load(app::GetGraphicPath() + "pinmenu.bmp") || !strip.IsValid())
        return;
    const int n = int(items.size());
    CDib face;
    // The rows start one pixel down, so the extra 3 leaves one pixel above them and two below.
    if (!face.Create(8, kPinMenuWidth, kPinRowHeight * n + 3, app::GetAppPalette()))
        return;
    for (int j = 0; j < n; ++j) {
        const CRect from(0, kPinRowHeight * rows[j] + 1, kPinMenuWidth,
            kPinRowHeight * rows[j] + kPinRowHeight + 1);
        const CRect to(
            0, kPinRowHeight * j + 1, kPinMenuWidth, kPinRowHeight * j + kPinRowHeight + 1);
        face.CopyFrom(strip, &to, &from);
    }
    m_pinMenu.SetBitmap(face);
    m_pinMenu.SetItems(items.data(), n);
    CRect rect;
    m_pinMenu.GetWindowRect(&rect);
    // Turns the screen rectangle into client coordinates, with the menu's lower left corner at the
    // click. Past the right edge it flips to the left of the point, and above the top it drops
    // below it: a menu 80 high clicked at y 50 would start at -30, so it moves to 50.
    rect.OffsetRect(-rect.left + x, -rect.top + y - rect.Height());
    if (rect.right > m_bufferWidth)
        rect.OffsetRect(-rect.Width(), 0);
    if (rect.top < 0)
        rect.OffsetRect(0, rect.Height());
    m_pinMenu.MoveWindow(&rect, FALSE);
    m_pinMenu.ShowWindow(SW_SHOW);
}

void CWinGAtlasBox::ClosePinMenu()
{
    if (!Exists(m_pinMenu))
        return;
    m_pinMenu.SetBitmap(CDib());
    m_pinMenu.DestroyWindow();
}

void CWinGAtlasBox::CloseMediaFloater()
{
    if (!m_mediaFloater)
        return;
    m_mediaFloater->SetBitmap(nullptr);
    // The window may already be gone while the object remains, so only the object is then left to
    // free.
    if (m_mediaFloater->m_hWnd)
        m_mediaFloater->DestroyWindow();
    m_mediaFloater.reset();
}

BOOL CWinGAtlasBox::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const MarkerKind* kind = KindOfCommand(id);
    if (!kind)
        return CAtlasBox::OnCommand(wParam, lParam);
    ClosePinMenu();
    // Rebuilds a code with the chosen kind alone: place 1234 and bit 4 give 123404, which
    // PlaceQuery then looks up.
    const DWORD code = m_placeNumber * kCodeBase + kind->bit;
    if (id == kPinPronunciation)
        PlayPronunciation(code);
    else
        ShowPlaceMedia(code);
    return TRUE;
}

void CWinGAtlasBox::PrintView()
{
    HDC printer = app::CreateDefaultPrinterDC();
    if (!printer)
        return;
    CString notice;
    notice.LoadString(kPrintNotice);
    HPALETTE palette = app::GetAppPalette();
    HPALETTE previousPalette = nullptr;
    // A palette is selected only if the printer works with palettes and the program has one.
    if ((::GetDeviceCaps(printer, RASTERCAPS) & RC_PALETTE) && palette) {
        previousPalette = ::SelectPalette(printer, palette, FALSE);
        ::RealizePalette(printer);
    }
    HGDIOBJ previousFont = nullptr;
    if (HFONT font = app::GetPrinterFont())
        previousFont = ::SelectObject(printer, font);
    // An open multimedia floater is printed in place of the map. That branch starts and ends the
    // document itself, and EndDoc runs only if StartDoc succeeded.
    if (m_mediaFloater) {
        const DOCINFO document { kDocInfoSize, AfxGetAppName(), nullptr, nullptr, 0 };
        if (::StartDoc(printer, &document) > 0) {
            m_mediaFloater->Print(CDC::FromHandle(printer));
            ::EndDoc(printer);
        }
    } else {
        Print(printer, nullptr, notice);
    }
    // The earlier font and palette go back before the device context is deleted, so the program's
    // own are no longer selected in it.
    if (previousFont)
        ::SelectObject(printer, previousFont);
    if (previousPalette)
        ::SelectPalette(printer, previousPalette, FALSE);
    ::DeleteDC(printer);
}
