#pragma once

// The state behind a decoder handle: the open picture, the transform table, and the output
// size, format and palette that the next decompression builds.

#include "fif/CFifImage.h"
#include "fif/CPaletteMapper.h"
#include "fif/CTransformTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace fif {

class CFifDecoder {
public:
    CFifDecoder();

    [[nodiscard]] int OpenImage(const uint8_t* bytes, size_t count);
    int CloseImage();
    [[nodiscard]] int LoadTable(const uint8_t* bytes, size_t count);
    int ResetTable();
    [[nodiscard]] int GetInfo(int& width, int& height, int& bits) const;
    [[nodiscard]] int SetOutputSize(int width, int height);
    [[nodiscard]] int SetOutputFormat(const int codes[4], int bottomUp);
    [[nodiscard]] int Decompress(uint8_t* firstPixel, int rowBytes);
    [[nodiscard]] int GetTableName(char* buffer, int bufferSize) const;
    [[nodiscard]] int SetPaletteFormat(const int codes[4]);
    [[nodiscard]] int SetPalette(const uint8_t* entries, const uint8_t* flags, int count);
    [[nodiscard]] int GetOutputPalette(uint8_t* entries) const;
    [[nodiscard]] int SetOption(int option);

    // The decoded picture as top-down red-green-blue rows at the output size; used by
    // Decompress and by the builder's tools.
    [[nodiscard]] int DecodeRgb(std::vector<uint8_t>& rgb, int& width, int& height);

    // Where the colour channels of an output pixel go: byte offsets of red, green and blue
    // (and of a byte set to zero, or -1) within `bytes` bytes, in rows `rowBytes` apart.
    struct PixelLayout {
        uint8_t* first;
        int rowBytes;
        bool bottomUp;
        int red, green, blue;
        int bytes;
        int zero;
        uint8_t* Row(int y, int h) const
        {
            return first + static_cast<size_t>(bottomUp ? h - 1 - y : y) * rowBytes;
        }
    };

private:
    [[nodiscard]] int DecodeInto(const PixelLayout& layout);
    [[nodiscard]] int DecodePlanes(std::vector<std::vector<uint8_t>>& planes, int w, int h) const;
    void ToRgb(const std::vector<std::vector<uint8_t>>& planes, int w, int h,
        const PixelLayout& layout) const;
    void WritePalette(const uint8_t* rgb, int w, int h, uint8_t* first, int rowBytes);
    uint8_t* Row(uint8_t* first, int y, int h, int rowBytes) const;

    bool m_open = false;
    CFifImage m_image;
    std::optional<CTransformTable> m_table;
    int m_outW = 0; // 0: the picture's own size
    int m_outH = 0;
    std::array<int, 4> m_pixelCodes { 3, 2, 1, 4 };
    int m_pixelBytes = 3;
    bool m_paletteOutput = false;
    bool m_bottomUp = true;
    std::array<int, 4> m_paletteCodes { 3, 2, 1, 5 };
    std::array<Rgb, 256> m_palette {};
    std::array<uint8_t, 256> m_flags {};
    int m_paletteCount = 256;
    bool m_dither = true;
};

} // namespace fif
