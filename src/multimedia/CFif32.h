#pragma once

// Decodes one FIF picture through the decompressor at the size, depth and palette it will be
// shown at, into a packed device-independent bitmap (information header, colour table,
// bottom-up rows) that a CDib takes over. Made for one decoding, then discarded.

#include "engines/Fif.h"
#include "platform/Windows.h"

#include <vector>

class CFif32 {
public:
    CFif32();
    ~CFif32();
    CFif32(const CFif32&) = delete;
    CFif32& operator=(const CFif32&) = delete;

    // 0, 0 = the picture's own size; bits 0 = the picture's own depth.
    void SetOutputSize(int width, int height, int bits);
    // Mode 0 keeps the ten system colours at each end and lets the decompressor choose the
    // rest; mode 2 decodes to the given palette.
    void SetPaletteMode(int option, BYTE mode, HPALETTE palette);

    // The packed bitmap, or an empty one when the picture could not be decoded.
    std::vector<BYTE> Decode(LPCSTR path);

private:
    bool ExamineScreen();
    void Configure();
    bool ReadPicture(LPCSTR path);
    void LoadTransformTable(LPCSTR picturePath);
    bool OutputSize(int& width, int& height, int& bits);

    std::vector<BYTE> m_fileBuffer;
    std::vector<BYTE> m_fttBuffer;
    HFIFDECODER m_decoder = nullptr;
    int m_fileSize = 0;
    std::vector<BYTE> m_entryFlags;
    std::vector<BYTE> m_paletteEntries;
    HPALETTE m_palette = nullptr;
    int m_option = 1;
    BYTE m_paletteMode = 0;
    bool m_paletteDisplay = false;
    int m_bitsPerPixel = 8;
    int m_colours = 256;
    int m_paletteBytes = 0;
    int m_wantedWidth = 0;
    int m_wantedHeight = 0;
    int m_wantedBits = 0;
};
