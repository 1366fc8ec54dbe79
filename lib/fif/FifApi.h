#pragma once

// The FIF decompressor's operations, as the program calls them: open a decoder, hand it a
// picture (and the transform table the picture names), choose the output size, pixel format
// and palette, and decompress into the caller's pixel rows. Every operation returns FIF_OK (0)
// on success and an error code otherwise; none throws.
//
// Output formats (FifSetOutputFormat): four byte codes describe one output pixel, byte by
// byte: 1 red, 2 green, 3 blue, 10 palette index, 4 no further byte, 5 a zero byte; the fifth
// value is 1 for bottom-up rows (a device-independent bitmap) and 0 for top-down rows.
// So (3, 2, 1, 4, 1) is 24-bit blue-green-red and (10, 4, 4, 4, 1) is 8-bit palette output.
// Palette entries (FifSetPaletteFormat) are described the same way by four byte codes for
// the entries FifGetOutputPalette writes, (3, 2, 1, 5) giving a bitmap's colour table.
// FifSetPalette always takes palette entries as red, green, blue, flags.

#include <cstdint>

// A decoder's handle; one that was closed, or was never a decoder's, is answered with
// FIF_ERR_HANDLE.
struct FIFDECODER__;
using HFIFDECODER = FIFDECODER__*;

enum : int {
    FIF_OK = 0,
    FIF_ERR_HANDLE = 1, // no decoder
    FIF_ERR_ARGUMENT = 2, // a value outside what the operation accepts
    FIF_ERR_NO_IMAGE = 3, // the operation needs an open picture
    FIF_ERR_BUSY = 4, // a picture is open already: close it first
    FIF_ERR_BAD_FILE = 5, // the bytes are not a FIF picture, or it is damaged
    FIF_ERR_NEED_TABLE = 6, // the picture's transform table is missing or another one
    FIF_ERR_TOO_LARGE = 7, // the requested output exceeds the decoder's limits
    FIF_ERR_NO_MEMORY = 8,
    FIF_ERR_BAD_TABLE = 9, // the bytes are not a transform table
};

// FifSetPalette entry flags.
inline constexpr uint8_t FIF_ENTRY_FIXED = 1;
inline constexpr uint8_t FIF_ENTRY_FREE = 2;

// FifSetOption values: how palette output approximates colours between palette entries.
inline constexpr int FIF_OPTION_NEAREST = 0;
inline constexpr int FIF_OPTION_DITHER = 1;

int FifOpenDecoder(HFIFDECODER* decoder);
int FifCloseDecoder(HFIFDECODER decoder);
// The bytes stay the caller's and must stay valid until FifCloseImage.
int FifOpenImage(HFIFDECODER decoder, const void* bytes, long count);
int FifCloseImage(HFIFDECODER decoder);
int FifLoadTransformTable(HFIFDECODER decoder, const void* bytes, long count);
int FifResetTransformTable(HFIFDECODER decoder);
int FifGetImageInfo(HFIFDECODER decoder, int* width, int* height, int* bitsPerPixel);
int FifSetOutputSize(HFIFDECODER decoder, int width, int height);
int FifSetOutputFormat(
    HFIFDECODER decoder, int byte0, int byte1, int byte2, int byte3, int bottomUp);
// The four reserved values must be 0; the rows are output height rows of rowBytes each.
int FifDecompress(HFIFDECODER decoder, void* firstPixel, int reserved0, int reserved1,
    int reserved2, int reserved3, int rowBytes);
// The plain file name of the table the picture needs ("" for none), NUL-terminated in a
// buffer of bufferSize bytes; a name is at most 255 bytes.
int FifGetTransformTableName(HFIFDECODER decoder, char* buffer, int bufferSize);
int FifSetPaletteFormat(HFIFDECODER decoder, int byte0, int byte1, int byte2, int byte3);
// count entries (1 .. 256); without entries the fixed ones take the standard system colours.
int FifSetPalette(HFIFDECODER decoder, const uint8_t* entries, const uint8_t* flags, int count);
// Writes as many entries as the last FifSetPalette gave (256 before any).
int FifGetOutputPalette(HFIFDECODER decoder, uint8_t* entries);
int FifSetOption(HFIFDECODER decoder, int option);
