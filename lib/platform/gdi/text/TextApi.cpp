// The text functions of the API over the renderer, the layout and the font library.

#include "platform/WinBase.h"
#include "platform/gdi/CDeviceContext.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/text/CFontLibrary.h"
#include "platform/gdi/text/CFontResourceFile.h"
#include "platform/gdi/text/CTextLayout.h"
#include "platform/gdi/text/CTextRenderer.h"

#include <algorithm>
#include <cstring>
#include <fstream>

using platform::gdi::CDeviceContext;
using platform::gdi::FindDc;
using platform::gdi::text::CFontInstance;
using platform::gdi::text::CFontLibrary;
using platform::gdi::text::CTextRenderer;

namespace {

// A negative count means the text ends at its null character. Null text has length 0 whatever the
// count.
int Length(LPCSTR text, int count)
{
    if (!text)
        return 0;
    return count < 0 ? static_cast<int>(std::strlen(text)) : count;
}

// Looks up the context and its font together and tests false if either is missing. `dc` must stay
// declared before `font`: members are initialised in that order, and `font` is made from `dc`.
struct TextContext {
    explicit TextContext(HDC h)
        : dc(FindDc(h))
        , font(dc ? platform::gdi::text::SelectedInstance(*dc) : nullptr)
    {
    }
    explicit operator bool() const { return dc && font; }
    CDeviceContext* dc;
    CFontInstance* font;
};

// Where a DrawText line starts horizontally.
int LineLeft(const RECT& r, int width, UINT format)
{
    if (format & DT_CENTER)
        return r.left + (r.right - r.left - width) / 2;
    if (format & DT_RIGHT)
        return r.right - width;
    return r.left;
}

// The font file a font resource file names, in the resource file's folder.
std::string NamedFontFile(const std::string& path)
{
    // A file that cannot be opened reads as zero bytes and so ends as an empty name. Reading less
    // than the buffer is normal; gcount trims the unused rest.
    std::ifstream in(path, std::ios::binary);
    std::string bytes(64 * 1024, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    const std::string name = platform::gdi::text::CFontResourceFile::TrueTypeName(bytes);
    if (name.empty())
        return {};
    const size_t slash = path.find_last_of('/');
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + name;
}

} // namespace

BOOL TextOut(HDC h, int x, int y, LPCSTR text, int count)
{
    TextContext c(h);
    if (!c || (!text && count > 0) || count < 0)
        return FALSE;
    CDeviceContext& dc = *c.dc;
    const UINT align = dc.State().textAlign;
    const bool updateCp = (align & TA_UPDATECP) != 0;
    // With TA_UPDATECP the x and y arguments are ignored and the text starts at the current
    // position.
    const POINT at = updateCp ? dc.State().position : POINT { x, y };
    POINT p = dc.ToTarget(at.x, at.y);
    CTextRenderer renderer(dc, *c.font);
    const int width = renderer.Width(text, count);
    const TEXTMETRIC& m = c.font->Metrics();
    // TA_CENTER includes the TA_RIGHT bit, and TA_BASELINE the TA_BOTTOM bit. The wider value must
    // be compared whole and first, or centred text would be treated as right-aligned.
    if ((align & TA_CENTER) == TA_CENTER)
        p.x -= width / 2;
    else if (align & TA_RIGHT)
        p.x -= width;
    // Draw expects the baseline, so baseline alignment leaves y alone. With ascent 12, top-aligned
    // text at y 100 gets its baseline at 112.
    if ((align & TA_BASELINE) == TA_BASELINE) {
    } else if (align & TA_BOTTOM) {
        p.y -= m.tmDescent;
    } else {
        p.y += m.tmAscent;
    }
    renderer.Draw(p.x, p.y, text, count, nullptr);
    // Centred text leaves the current position where it was; right-aligned text moves it left.
    if (updateCp && (align & TA_CENTER) != TA_CENTER)
        dc.State().position.x += (align & TA_RIGHT) ? -width : width;
    return TRUE;
}

BOOL GetTextExtentPoint32(HDC h, LPCSTR text, int count, LPSIZE size)
{
    TextContext c(h);
    if (!c || !size || count < 0 || (!text && count > 0))
        return FALSE;
    size->cx = c.font->Measure(text, count, c.dc->State().charExtra);
    // The height comes from the font, not the characters, so empty text still has one.
    size->cy = c.font->Metrics().tmHeight;
    return TRUE;
}

BOOL GetTextExtentPoint(HDC h, LPCSTR text, int count, LPSIZE size)
{
    return GetTextExtentPoint32(h, text, count, size);
}

BOOL GetTextMetrics(HDC h, LPTEXTMETRIC metrics)
{
    TextContext c(h);
    if (!c || !metrics)
        return FALSE;
    *metrics = c.font->Metrics();
    return TRUE;
}

int GetTextFace(HDC h, int size, LPSTR faceName)
{
    TextContext c(h);
    if (!c)
        return 0;
    const char* name = c.font->FaceName() ? c.font->FaceName() : "";
    const int length = static_cast<int>(std::strlen(name));
    // A null buffer asks for the size needed, including the terminator: 6 for "Arial". A copy
    // returns the characters written without it, so a buffer of 4 receives "Ari" and the result is
    // 3.
    if (!faceName)
        return length + 1;
    if (size <= 0)
        return 0;
    const int n = std::min(length, size - 1);
    std::memcpy(faceName, name, static_cast<size_t>(n));
    faceName[n] = '\0';
    return n;
}

int DrawText(HDC h, LPCSTR text, int count, LPRECT rect, UINT format)
{
    TextContext c(h);
    if (!c || !rect || (!text && count != 0))
        return 0;
    const int length = Length(text, count);
    CDeviceContext& dc = *c.dc;
    const TEXTMETRIC& m = c.font->Metrics();
    // At least 1, because a tab stop of 0 tells the renderer not to expand tabs.
    const int tabStop = (format & DT_EXPANDTABS) ? 8 * std::max<int>(1, m.tmAveCharWidth) : 0;
    CTextRenderer renderer(dc, *c.font);
    platform::gdi::text::CTextLayout layout(
        [&](const char* s, int n) { return renderer.Width(s, n, tabStop, 0, 0); }, format);
    const auto lines = layout.Lines(text ? text : "", length, dc.ScaleX(rect->right - rect->left));
    const int lineHeight = m.tmHeight + ((format & DT_EXTERNALLEADING) ? m.tmExternalLeading : 0);
    const int total = lineHeight * static_cast<int>(lines.size());
    // Only measures: left and top stay, right and bottom move to fit, and nothing is drawn.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const auto& line : lines)
            widest = std::max(widest, line.width);
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    const POINT a = dc.ToTarget(rect->left, rect->top), b = dc.ToTarget(rect->right, rect->bottom);
    // The mapping to the target may flip an axis, so the corners are sorted to keep the box
    // upright.
    const RECT box { std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
        std::max(a.y, b.y) };
    int top = box.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = box.top + (box.bottom - box.top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = box.bottom - lineHeight;
    }
    const RECT* clip = (format & DT_NOCLIP) ? nullptr : &box;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        const int y = top + static_cast<int>(i) * lineHeight;
        // Lines wholly outside the box are skipped; partly visible ones are drawn and clipped.
        if (clip && (y >= box.bottom || y + lineHeight <= box.top))
            continue;
        const int x = LineLeft(box, line.width, format);
        renderer.Draw(x, y + m.tmAscent, line.text.data(), static_cast<int>(line.text.size()), clip,
            tabStop, x, line.underlineAt);
    }
    // For centred or bottom-aligned single lines the result reaches from the box's top to the
    // text's bottom: 12 + 16 = 28 in the case above.
    return (format & (DT_VCENTER | DT_BOTTOM)) && (format & DT_SINGLELINE) ? top - box.top + total
                                                                           : total;
}

int AddFontResource(LPCSTR fileName)
{
    if (!fileName || !*fileName)
        return 0;
    const std::string path = platform::ResolvePath(fileName);
    CFontLibrary& library = CFontLibrary::Instance();
    // The file is tried as a font first. Only if it yields no faces is it read as a resource file
    // naming one.
    if (const int faces = library.AddFile(path); faces > 0)
        return faces;
    const std::string named = NamedFontFile(path);
    return named.empty() ? 0 : library.AddFile(platform::ResolvePath(named.c_str()));
}

BOOL RemoveFontResource(LPCSTR fileName)
{
    if (!fileName || !*fileName)
        return FALSE;
    const std::string path = platform::ResolvePath(fileName);
    CFontLibrary& library = CFontLibrary::Instance();
    if (library.RemoveFile(path))
        return TRUE;
    // The resource file is read again to learn the name, so it must still be there for its font to
    // be removed this way.
    const std::string named = NamedFontFile(path);
    return !named.empty() && library.RemoveFile(platform::ResolvePath(named.c_str()));
}
