/*
 * Holds a picture as one memory block of header, colour table and pixels, with a palette built
 * from the table. Loading and creating both pass through TakeBlock, which sets m_pHeader and
 * m_pBits into the shared block; CreateOver can then point m_pBits at the caller's pixels instead.
 * Row turns a line counted from the top into its place in memory, and the pixel methods reach
 * their data through it. Copying, remapping and reading single pixels work on 8-bit colour indices
 * only. A change to the pixels is seen by whatever shares the block.
 */
#include "controls/CDib.h"

#include "controls/DibReader.h"
#include "framework/CDC.h"
#include "framework/CPaintDC.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The sixteen standard display colours a new picture's table starts with.
constexpr RGBQUAD kStandardColours[16] = {
    { 0, 0, 0, 0 },
    { 0, 0, 128, 0 },
    { 0, 128, 0, 0 },
    { 0, 128, 128, 0 },
    { 128, 0, 0, 0 },
    { 128, 0, 128, 0 },
    { 128, 128, 0, 0 },
    { 192, 192, 192, 0 },
    { 128, 128, 128, 0 },
    { 0, 0, 255, 0 },
    { 0, 255, 0, 0 },
    { 0, 255, 255, 0 },
    { 255, 0, 0, 0 },
    { 255, 0, 255, 0 },
    { 255, 255, 0, 0 },
    { 255, 255, 255, 0 },
};

// The flag tells a file that can't be opened from one that is empty, since both give no bytes;
// Load tries the resources only for the first.
std::vector<BYTE> ReadWholeFile(LPCSTR path, bool& opened)
{
    std::vector<BYTE> bytes;
    std::FILE* file = std::fopen(platform::ResolvePath(path).c_str(), "rb");
    opened = file != nullptr;
    if (!file)
        return bytes;
    BYTE chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
    return bytes;
}

// r clipped to (0, 0, width, height); false when nothing is left.
bool ClipTo(RECT& r, int width, int height)
{
    const RECT bounds { 0, 0, width, height };
    return ::IntersectRect(&r, &r, &bounds) != FALSE;
}

} // namespace

CDib::CDib(const std::vector<BYTE>& packed)
{
    LoadFromMemory(packed.data(), packed.size());
}

void CDib::Release()
{
    m_shared.reset();
    m_pHeader = nullptr;
    m_pBits = nullptr;
}

int CDib::ColourCount() const
{
    return m_pHeader ? controls::DibColourCount(*m_pHeader) : 0;
}

size_t CDib::BitsOffset() const
{
    // Three 4-byte colour masks follow the header in this format, hence 12 bytes; otherwise the
    // table's 4-byte entries do.
    if (m_pHeader->biCompression == BI_BITFIELDS)
        return m_pHeader->biSize + 12;
    return m_pHeader->biSize + 4 * size_t(ColourCount());
}

BOOL CDib::TakeBlock(std::vector<BYTE>&& block, bool fixColours)
{
    // The old picture goes first, so a block too short for the 40-byte header leaves the object
    // empty, not as it was.
    Release();
    if (block.size() < 40)
        return FALSE;
    m_shared = std::make_shared<Shared>();
    m_shared->block = std::move(block);
    m_pHeader = reinterpret_cast<BITMAPINFOHEADER*>(m_shared->block.data());
    // A count of 0 means the full table for the depth, so 8 bits become 256 colours. It must be
    // written before BitsOffset is called, which finds the pixels by that count.
    if (fixColours && m_pHeader->biClrUsed == 0 && m_pHeader->biBitCount <= 8)
        m_pHeader->biClrUsed = DWORD(1) << m_pHeader->biBitCount;
    m_pBits = m_shared->block.data() + BitsOffset();
    return TRUE;
}

void CDib::MakePalette()
{
    m_shared->palette.DeleteObject();
    const int colours = ColourCount();
    // Pictures without a colour table, such as 24-bit ones, get the system's halftone palette.
    if (colours == 0) {
        m_shared->palette.Attach(::CreateHalftonePalette(nullptr));
        return;
    }
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * size_t(colours));
    auto* log = reinterpret_cast<LOGPALETTE*>(storage.data());
    log->palVersion = 0x300;
    log->palNumEntries = WORD(colours);
    const auto* table = reinterpret_cast<const RGBQUAD*>(m_shared->block.data() + 40);
    // The table stores blue first and the palette red first, so the fields are copied by name.
    for (int i = 0; i < colours; ++i)
        log->palPalEntry[i] = { table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0 };
    m_shared->palette.CreatePalette(log);
}

BOOL CDib::LoadFromMemory(const BYTE* bytes, size_t size)
{
    if (!TakeBlock(controls::ReadPackedDib(bytes, size), true))
        return FALSE;
    MakePalette();
    return TRUE;
}

BOOL CDib::Load(LPCSTR path)
{
    Release();
    // No path is a request for no picture: it succeeds and leaves the object empty.
    if (!path || !*path)
        return TRUE;
    bool opened = false;
    std::vector<BYTE> bytes = ReadWholeFile(path, opened);
    // A file that opens decides the result, even if its content can't be read as a picture. Only
    // when none opens is the path taken as the name of a bitmap resource.
    if (opened)
        return LoadFromMemory(bytes.data(), bytes.size());
    HMODULE self = ::GetModuleHandle(nullptr);
    HRSRC resource = ::FindResource(self, path, RT_BITMAP);
    HGLOBAL data = resource ? ::LoadResource(self, resource) : nullptr;
    const void* packed = data ? ::LockResource(data) : nullptr;
    if (!packed)
        return FALSE;
    // Resource pictures are copied: the resource data is read-only and outlives nothing here.
    return LoadFromMemory(static_cast<const BYTE*>(packed), ::SizeofResource(self, resource));
}

BOOL CDib::Create(int bitCount, int width, int height, HPALETTE palette)
{
    Release();
    const size_t rowBytes = controls::DibRowBytes(bitCount, width);
    // Dividing the limit by the row size tests the total without a multiplication that could
    // overflow.
    if (rowBytes == 0 || height <= 0 || size_t(height) > controls::kMaxDibImageBytes / rowBytes)
        return FALSE;
    const size_t image = rowBytes * size_t(height);
    // Room for 256 table entries of 4 bytes is set aside whatever the depth, and the pixels start
    // out as 0. With 8 bits they begin at byte 1064, with 4 bits at 40 + 64 = 104.
    std::vector<BYTE> block(40 + 1024 + image, 0);
    BITMAPINFOHEADER h {};
    h.biSize = 40;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = WORD(bitCount);
    h.biSizeImage = DWORD(image);
    h.biClrUsed = bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0;
    std::memcpy(block.data(), &h, 40);
    auto* table = reinterpret_cast<RGBQUAD*>(block.data() + 40);
    // The sixteen colours repeat through a 256-entry table until a palette replaces them.
    for (DWORD i = 0; i < h.biClrUsed; ++i)
        table[i] = kStandardColours[i % 16];
    if (!TakeBlock(std::move(block), false))
        return FALSE;
    if (palette)
        FillColourTable(palette);
    return TRUE;
}

BOOL CDib::CreateOver(const BITMAPINFOHEADER* header, void* bits, HPALETTE palette)
{
    Release();
    if (!header)
        return FALSE;
    const int depth = header->biBitCount * std::max<int>(header->biPlanes, 1);
    const LONG rows = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    // With pixels supplied, a picture of 1 by 1 is made just to obtain a block for the header and
    // colour table; the caller's header then replaces its own.
    if (!Create(depth, bits ? 1 : header->biWidth, bits ? 1 : rows))
        return FALSE;
    if (bits) {
        std::memcpy(m_shared->block.data(), header, 40);
        m_pHeader->biSize = 40;
        if (m_pHeader->biClrUsed == 0 && m_pHeader->biBitCount <= 8)
            m_pHeader->biClrUsed = DWORD(1) << m_pHeader->biBitCount;
        // The block has space for 256 entries, and the palette code runs through as many as this
        // count says.
        m_pHeader->biClrUsed = std::min<DWORD>(m_pHeader->biClrUsed, 256);
        // The pixels stay the caller's: they are not copied or freed here and must outlive their
        // use through this object.
        m_pBits = static_cast<BYTE*>(bits);
    } else {
        // Create was given the height without its sign; putting the sign back keeps a top-down
        // picture top-down.
        m_pHeader->biHeight = header->biHeight;
    }
    if (palette)
        FillColourTable(palette);
    return TRUE;
}

BOOL CDib::FillColourTable(HPALETTE palette)
{
    if (!m_pHeader)
        return FALSE;
    if (!palette)
        palette = static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE));
    PALETTEENTRY entries[256] {};
    const UINT count = ::GetPaletteEntries(palette, 0, UINT(std::min(ColourCount(), 256)), entries);
    auto* table = reinterpret_cast<RGBQUAD*>(m_shared->block.data() + 40);
    // Only the entries the palette supplied are replaced; later ones keep their colours. The
    // picture's own palette is then rebuilt so that it matches the table.
    for (UINT i = 0; i < count; ++i)
        table[i] = { entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0 };
    MakePalette();
    return TRUE;
}

int CDib::Width() const
{
    return m_pHeader ? int(m_pHeader->biWidth) : 0;
}

int CDib::Height() const
{
    return m_pHeader ? int(m_pHeader->biHeight < 0 ? -m_pHeader->biHeight : m_pHeader->biHeight)
                     : 0;
}

int CDib::BitCount() const
{
    return m_pHeader ? m_pHeader->biBitCount : 0;
}

int CDib::RowBytes() const
{
    return m_pHeader ? int(controls::DibRowBytes(m_pHeader->biBitCount, m_pHeader->biWidth)) : 0;
}

BOOL CDib::GetRect(LPRECT rect) const
{
    if (!rect)
        return FALSE;
    *rect = { 0, 0, Width(), Height() };
    return IsValid();
}

BYTE* CDib::Row(int y) const
{
    if (!m_pBits || y < 0 || y >= Height())
        return nullptr;
    const int stored = m_pHeader->biHeight > 0 ? Height() - 1 - y : y;
    return m_pBits + size_t(stored) * size_t(RowBytes());
}

int CDib::PixelAt(int x, int y) const
{
    // -1 can't be mistaken for a colour index, which is 0 to 255.
    BYTE* row = BitCount() == 8 && x >= 0 && x < Width() ? Row(y) : nullptr;
    return row ? row[x] : -1;
}

int CDib::Draw(CDC* pDC, LPCRECT destination, LPCRECT source) const
{
    if (!m_pHeader || !pDC)
        return 0;
    const RECT whole { 0, 0, Width(), Height() };
    const RECT d = destination ? *destination : whole;
    const RECT s = source ? *source : whole;
    const HPALETTE palette = GetPalette();
    HPALETTE previous = palette ? ::SelectPalette(*pDC, palette, TRUE) : nullptr;
    if (palette)
        ::RealizePalette(*pDC);
    ::SetStretchBltMode(*pDC, BitCount() <= 8 ? COLORONCOLOR : HALFTONE);
    const int sourceHeight = s.bottom - s.top;
    // The source's vertical start is measured from the bottom edge: with height 100 and a source
    // from 10 to 40, it is 100 - 30 - 10 = 60.
    const int result = ::StretchDIBits(*pDC, d.left, d.top, d.right - d.left, d.bottom - d.top,
        s.left, Height() - sourceHeight - s.top, s.right - s.left, sourceHeight, m_pBits,
        reinterpret_cast<const BITMAPINFO*>(m_pHeader), DIB_RGB_COLORS, SRCCOPY);
    if (previous)
        ::SelectPalette(*pDC, previous, TRUE);
    return result;
}

BOOL CDib::Paint(CPaintDC* pDC) const
{
    if (!pDC || !m_pHeader)
        return FALSE;
    // One rectangle serves as source and destination, so the picture is drawn unscaled from the
    // window's origin and only where repainting is due.
    const RECT& r = pDC->m_ps.rcPaint;
    return Draw(pDC, &r, &r) != 0;
}

BOOL CDib::CopyFrom(const CDib& source, LPCRECT destination, LPCRECT sourceRect, int transparent)
{
    if (BitCount() != 8 || source.BitCount() != 8)
        return FALSE;
    RECT s = sourceRect ? *sourceRect : RECT { 0, 0, source.Width(), source.Height() };
    // Only the destination's top left corner counts; the size comes from the source rectangle and
    // nothing is scaled.
    const POINT at = destination ? POINT { destination->left, destination->top } : POINT { 0, 0 };
    RECT d { at.x, at.y, at.x + (s.right - s.left), at.y + (s.bottom - s.top) };
    // Clipping either side moves the other with it, so every pixel keeps its place.
    RECT clipped = s;
    if (!ClipTo(clipped, source.Width(), source.Height()))
        return FALSE;
    ::OffsetRect(&d, clipped.left - s.left, clipped.top - s.top);
    d.right = d.left + (clipped.right - clipped.left);
    d.bottom = d.top + (clipped.bottom - clipped.top);
    RECT dc = d;
    if (!ClipTo(dc, Width(), Height()))
        return FALSE;
    // Take a source rectangle from x = -5 to 20 copied to x = 50 in a picture 60 wide. Clipping
    // the source moves its left edge to 0 and the target to 55; clipping the target leaves 55 to
    // 60, so 5 pixels are copied from sx = 0.
    const int sx = clipped.left + (dc.left - d.left);
    const int sy = clipped.top + (dc.top - d.top);
    const int width = dc.right - dc.left;
    for (int y = 0; y < dc.bottom - dc.top; ++y) {
        const BYTE* from = source.Row(sy + y) + sx;
        BYTE* to = Row(dc.top + y) + dc.left;
        if (transparent < 0) {
            // Source and target may share pixels, so the two parts of a row can overlap, which
            // memcpy doesn't allow.
            std::memmove(to, from, size_t(width));
            continue;
        }
        for (int x = 0; x < width; ++x)
            if (from[x] != transparent)
                to[x] = from[x];
    }
    return TRUE;
}

CDib CDib::Cut(LPCRECT rect) const
{
    CDib cut;
    if (!m_pHeader)
        return cut;
    const RECT r = rect ? *rect : RECT { 0, 0, Width(), Height() };
    if (!cut.Create(BitCount(), r.right - r.left, r.bottom - r.top))
        return cut;
    // CopyFrom moves indices without translating colours, so the new picture needs the same
    // colours first. Parts of an 8-bit cut that lie outside this picture keep index 0.
    cut.FillColourTable(GetPalette());
    const RECT origin { 0, 0, r.right - r.left, r.bottom - r.top };
    cut.CopyFrom(*this, &origin, &r);
    return cut;
}

BOOL CDib::Remap(const BYTE* table, LPCRECT rect)
{
    if (!table || BitCount() != 8)
        return FALSE;
    RECT r = rect ? *rect : RECT { 0, 0, Width(), Height() };
    if (!ClipTo(r, Width(), Height()))
        return FALSE;
    for (int y = r.top; y < r.bottom; ++y) {
        BYTE* row = Row(y);
        // The table is indexed by the pixel's old value, so it must hold 256 entries. The change
        // is made in place, and a second call maps the already mapped values.
        for (int x = r.left; x < r.right; ++x)
            row[x] = table[row[x]];
    }
    return TRUE;
}
