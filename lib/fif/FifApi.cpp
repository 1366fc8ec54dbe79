/*
 * Gives callers a flat set of functions over decoder objects that they know only by an opaque
 * handle. FifOpenDecoder puts a new object into one table shared by the whole process, and
 * FifCloseDecoder takes it out again. The calls in between go through WithDecoder, which turns the
 * handle back into its object and runs a small lambda on it. The decoder's own result code travels
 * back unchanged, so the functions here add only handle, argument and memory errors.
 */
#include "fif/FifApi.h"

#include "fif/CFifDecoder.h"
#include "handles/CHandleTable.h"
#include "handles/Guarded.h"

#include <memory>

// The operations are thin: each finds its decoder through the engines' handle table and hands
// over to it. None lets an exception out: an allocation failure becomes FIF_ERR_NO_MEMORY.

namespace {

using handles::CHandleTable;

struct CDecoderObject final : handles::CHandleObject {
    fif::CFifDecoder decoder;
};

// Pictures may be decoded on several threads at once, each with its own decoder.
CHandleTable& Decoders()
{
    // A function-local static is built on the first call, and the language guarantees a single
    // construction even if several threads arrive together.
    static CHandleTable table(CHandleTable::Threads::Many);
    return table;
}

// The body runs only once the handle has resolved, so checks inside it come second: a stale handle
// passed with a count of 0 yields FIF_ERR_HANDLE, not FIF_ERR_ARGUMENT.
template <typename Body> int WithDecoder(HFIFDECODER handle, Body&& body)
{
    return handles::Guarded<int>(FIF_ERR_NO_MEMORY, [&]() -> int {
        auto* object = Decoders().Get<CDecoderObject>(CHandleTable::FromPointer(handle));
        return object ? body(object->decoder) : FIF_ERR_HANDLE;
    });
}

} // namespace

int FifOpenDecoder(HFIFDECODER* decoder)
{
    if (!decoder)
        return FIF_ERR_ARGUMENT;
    *decoder = nullptr;
    // The caller's handle is already null at this point, so a failed allocation cannot leave an
    // old value there that looks open.
    return handles::Guarded<int>(FIF_ERR_NO_MEMORY, [&] {
        const CHandleTable::Handle handle = Decoders().Add(std::make_unique<CDecoderObject>());
        *decoder = CHandleTable::ToPointer<HFIFDECODER>(handle);
        return handle != 0 ? FIF_OK : FIF_ERR_NO_MEMORY;
    });
}

int FifCloseDecoder(HFIFDECODER decoder)
{
    // Looking the handle up first makes a second close return FIF_ERR_HANDLE. The decoder
    // reference is left unnamed because nothing may use it after Remove.
    return WithDecoder(decoder, [&](fif::CFifDecoder&) -> int {
        Decoders().Remove(CHandleTable::FromPointer(decoder));
        return FIF_OK;
    });
}

int FifOpenImage(HFIFDECODER decoder, const void* bytes, long count)
{
    return WithDecoder(decoder, [&](fif::CFifDecoder& d) -> int {
        // The test must precede the cast: count is signed, and -1 would turn into the largest
        // size_t.
        if (count <= 0)
            return FIF_ERR_ARGUMENT;
        return d.OpenImage(static_cast<const uint8_t*>(bytes), static_cast<size_t>(count));
    });
}

int FifCloseImage(HFIFDECODER decoder)
{
    // Only the picture is closed; the handle stays in the table until FifCloseDecoder.
    return WithDecoder(decoder, [](fif::CFifDecoder& d) { return d.CloseImage(); });
}

int FifLoadTransformTable(HFIFDECODER decoder, const void* bytes, long count)
{
    return WithDecoder(decoder, [&](fif::CFifDecoder& d) -> int {
        if (count <= 0)
            return FIF_ERR_ARGUMENT;
        return d.LoadTable(static_cast<const uint8_t*>(bytes), static_cast<size_t>(count));
    });
}

int FifResetTransformTable(HFIFDECODER decoder)
{
    return WithDecoder(decoder, [](fif::CFifDecoder& d) { return d.ResetTable(); });
}

int FifGetImageInfo(HFIFDECODER decoder, int* width, int* height, int* bitsPerPixel)
{
    return WithDecoder(decoder, [&](fif::CFifDecoder& d) -> int {
        // GetInfo is given references, so all three pointers must be non-null before they are
        // dereferenced, even if the caller wants just one value.
        if (!width || !height || !bitsPerPixel)
            return FIF_ERR_ARGUMENT;
        return d.GetInfo(*width, *height, *bitsPerPixel);
    });
}

int FifSetOutputSize(HFIFDECODER decoder, int width, int height)
{
    return WithDecoder(
        decoder, [&](fif::CFifDecoder& d) { return d.SetOutputSize(width, height); });
}

int FifSetOutputFormat(
    HFIFDECODER decoder, int byte0, int byte1, int byte2, int byte3, int bottomUp)
{
    const int codes[4] = { byte0, byte1, byte2, byte3 };
    return WithDecoder(
        decoder, [&](fif::CFifDecoder& d) { return d.SetOutputFormat(codes, bottomUp); });
}

int FifDecompress(HFIFDECODER decoder, void* firstPixel, int reserved0, int reserved1,
    int reserved2, int reserved3, int rowBytes)
{
    return WithDecoder(decoder, [&](fif::CFifDecoder& d) -> int {
        // Refused before the decoder is asked to write any pixel.
        if (reserved0 || reserved1 || reserved2 || reserved3)
            return FIF_ERR_ARGUMENT;
        return d.Decompress(static_cast<uint8_t*>(firstPixel), rowBytes);
    });
}

int FifGetTransformTableName(HFIFDECODER decoder, char* buffer, int bufferSize)
{
    return WithDecoder(
        decoder, [&](fif::CFifDecoder& d) { return d.GetTableName(buffer, bufferSize); });
}

int FifSetPaletteFormat(HFIFDECODER decoder, int byte0, int byte1, int byte2, int byte3)
{
    // Palette entries have no row direction, so these four codes are the whole description.
    const int codes[4] = { byte0, byte1, byte2, byte3 };
    return WithDecoder(decoder, [&](fif::CFifDecoder& d) { return d.SetPaletteFormat(codes); });
}

int FifSetPalette(HFIFDECODER decoder, const uint8_t* entries, const uint8_t* flags, int count)
{
    return WithDecoder(
        decoder, [&](fif::CFifDecoder& d) { return d.SetPalette(entries, flags, count); });
}

int FifGetOutputPalette(HFIFDECODER decoder, uint8_t* entries)
{
    return WithDecoder(decoder, [&](fif::CFifDecoder& d) { return d.GetOutputPalette(entries); });
}

int FifSetOption(HFIFDECODER decoder, int option)
{
    return WithDecoder(decoder, [&](fif::CFifDecoder& d) { return d.SetOption(option); });
}
