#include "fif/FifApi.h"

#include "fif/CFifDecoder.h"

#include <new>

// The operations are thin: each checks its handle and hands over to the decoder object. None
// lets an exception out.

int FifOpenDecoder(HFIFDECODER* decoder)
{
    if (!decoder)
        return FIF_ERR_ARGUMENT;
    *decoder = new (std::nothrow) fif::CFifDecoder();
    return *decoder ? FIF_OK : FIF_ERR_NO_MEMORY;
}

int FifCloseDecoder(HFIFDECODER decoder)
{
    if (!decoder)
        return FIF_ERR_HANDLE;
    delete decoder;
    return FIF_OK;
}

int FifOpenImage(HFIFDECODER decoder, const void* bytes, long count)
{
    if (!decoder)
        return FIF_ERR_HANDLE;
    if (count <= 0)
        return FIF_ERR_ARGUMENT;
    return decoder->OpenImage(static_cast<const uint8_t*>(bytes), static_cast<size_t>(count));
}

int FifCloseImage(HFIFDECODER decoder)
{
    return decoder ? decoder->CloseImage() : FIF_ERR_HANDLE;
}

int FifLoadTransformTable(HFIFDECODER decoder, const void* bytes, long count)
{
    if (!decoder)
        return FIF_ERR_HANDLE;
    if (count <= 0)
        return FIF_ERR_ARGUMENT;
    try {
        return decoder->LoadTable(static_cast<const uint8_t*>(bytes), static_cast<size_t>(count));
    } catch (const std::bad_alloc&) {
        return FIF_ERR_NO_MEMORY;
    }
}

int FifResetTransformTable(HFIFDECODER decoder)
{
    return decoder ? decoder->ResetTable() : FIF_ERR_HANDLE;
}

int FifGetImageInfo(HFIFDECODER decoder, int* width, int* height, int* bitsPerPixel)
{
    if (!decoder)
        return FIF_ERR_HANDLE;
    if (!width || !height || !bitsPerPixel)
        return FIF_ERR_ARGUMENT;
    return decoder->GetInfo(*width, *height, *bitsPerPixel);
}

int FifSetOutputSize(HFIFDECODER decoder, int width, int height)
{
    return decoder ? decoder->SetOutputSize(width, height) : FIF_ERR_HANDLE;
}

int FifSetOutputFormat(
    HFIFDECODER decoder, int byte0, int byte1, int byte2, int byte3, int bottomUp)
{
    const int codes[4] = { byte0, byte1, byte2, byte3 };
    return decoder ? decoder->SetOutputFormat(codes, bottomUp) : FIF_ERR_HANDLE;
}

int FifDecompress(HFIFDECODER decoder, void* firstPixel, int reserved0, int reserved1,
    int reserved2, int reserved3, int rowBytes)
{
    if (!decoder)
        return FIF_ERR_HANDLE;
    if (reserved0 || reserved1 || reserved2 || reserved3)
        return FIF_ERR_ARGUMENT;
    try {
        return decoder->Decompress(static_cast<uint8_t*>(firstPixel), rowBytes);
    } catch (const std::bad_alloc&) {
        return FIF_ERR_NO_MEMORY;
    }
}

int FifGetTransformTableName(HFIFDECODER decoder, char* buffer, int bufferSize)
{
    return decoder ? decoder->GetTableName(buffer, bufferSize) : FIF_ERR_HANDLE;
}

int FifSetPaletteFormat(HFIFDECODER decoder, int byte0, int byte1, int byte2, int byte3)
{
    const int codes[4] = { byte0, byte1, byte2, byte3 };
    return decoder ? decoder->SetPaletteFormat(codes) : FIF_ERR_HANDLE;
}

int FifSetPalette(HFIFDECODER decoder, const uint8_t* entries, const uint8_t* flags, int count)
{
    return decoder ? decoder->SetPalette(entries, flags, count) : FIF_ERR_HANDLE;
}

int FifGetOutputPalette(HFIFDECODER decoder, uint8_t* entries)
{
    return decoder ? decoder->GetOutputPalette(entries) : FIF_ERR_HANDLE;
}

int FifSetOption(HFIFDECODER decoder, int option)
{
    return decoder ? decoder->SetOption(option) : FIF_ERR_HANDLE;
}
