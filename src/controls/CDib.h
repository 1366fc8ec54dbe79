#pragma once

// The program's one picture type: a handle onto a shared, reference-counted packed bitmap
// (information header, colour table, pixel rows) with a palette made from its colour table.
// Copies share the pixels; the last holder frees them. The pixel operations work on 8-bit
// pictures, which is what the whole interface uses.

#include "framework/CPalette.h"
#include "platform/Windows.h"

#include <cstddef>
#include <memory>
#include <vector>

class CDC;
class CPaintDC;

class CDib {
public:
    CDib() = default;
    // Takes a packed bitmap (information header, colour table, pixels); malformed bytes give
    // an empty picture.
    explicit CDib(const std::vector<BYTE>& packed);

    void Release();
    // A null or empty path empties the picture and succeeds. The file is read first; without
    // one a bitmap resource of that name in the program's module is used.
    BOOL Load(LPCSTR path);
    // Reads a bitmap file's bytes, or a packed bitmap without the file header; every length
    // is checked against `size`.
    BOOL LoadFromMemory(const BYTE* bytes, size_t size);
    BOOL Create(int bitCount, int width, int height, HPALETTE palette = nullptr);
    // With `bits` the picture describes memory the caller owns and keeps alive.
    BOOL CreateOver(const BITMAPINFOHEADER* header, void* bits, HPALETTE palette = nullptr);

    BOOL IsValid() const { return m_pHeader != nullptr; }
    int Width() const;
    int Height() const;
    int BitCount() const;
    // Bytes of one stored row, padded to 4.
    int RowBytes() const;
    BOOL GetRect(LPRECT rect) const;
    const BITMAPINFOHEADER* GetHeader() const { return m_pHeader; }
    BYTE* GetBits() const { return m_pBits; }
    HPALETTE GetPalette() const { return m_shared ? HPALETTE(m_shared->palette) : nullptr; }
    // Row y counted from the top, whatever the stored order; null outside the picture.
    BYTE* Row(int y) const;
    // The 8-bit pixel at (x, y), or -1 outside the picture.
    int PixelAt(int x, int y) const;

    BOOL Paint(CPaintDC* pDC) const;
    int Draw(CDC* pDC, LPCRECT destination = nullptr, LPCRECT source = nullptr) const;
    BOOL CopyFrom(const CDib& source, LPCRECT destination = nullptr, LPCRECT sourceRect = nullptr,
        int transparent = -1);
    CDib Cut(LPCRECT rect = nullptr) const;
    BOOL Remap(const BYTE* table, LPCRECT rect = nullptr);

private:
    BOOL TakeBlock(std::vector<BYTE>&& block, bool fixColours);
    BOOL FillColourTable(HPALETTE palette);
    void MakePalette();
    int ColourCount() const;
    size_t BitsOffset() const;

    // The header block and the palette made from its colour table, shared by every copy; the
    // last copy to go deletes both.
    struct Shared {
        std::vector<BYTE> block;
        CPalette palette;
    };
    std::shared_ptr<Shared> m_shared;
    BITMAPINFOHEADER* m_pHeader = nullptr;
    BYTE* m_pBits = nullptr;
};
