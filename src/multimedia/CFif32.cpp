/*
 * Turns a FIF file into a packed bitmap in memory. The constructor examines the screen and opens
 * the decoder; SetOutputSize and then SetPaletteMode fix the format, and Decode reads the file,
 * loads a transform table if the picture names one, works out the size and decompresses.
 * m_paletteBytes links these steps: Configure sets it, and it decides the output depth and where
 * the pixels start. A null m_decoder marks a failed construction, after which Decode returns an
 * empty result.
 */
#include "multimedia/CFif32.h"

#include "platform/WinBase.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <new>

namespace {

const char kCaption[] = "CFif32 Error";

void Complain(LPCSTR text)
{
    MessageBox(nullptr, text, kCaption, MB_OK);
}

enum class ReadResult { kOk, kMissing, kEmpty, kNoMemory, kShort };

// The whole file in one read.
ReadResult ReadWholeFile(const std::string& path, std::vector<BYTE>& bytes)
{
    // The buffer holds data only when the result is kOk; on every other path it is left empty, and
    // callers rely on that.
    bytes.clear();
    // Opening at the end lets tellg give the file size before the read position goes back to the
    // start.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return ReadResult::kMissing;
    const std::streamoff size = in.tellg();
    if (size <= 0)
        return ReadResult::kEmpty;
    // Sizes are later held in an int, so anything above its range is refused here.
    if (size > 0x7fffffff)
        return ReadResult::kNoMemory;
    try {
        bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        return ReadResult::kNoMemory;
    }
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        bytes.clear();
        return ReadResult::kShort;
    }
    return ReadResult::kOk;
}

} // namespace

CFif32::CFif32()
{
    // The screen must be examined first, as Configure sizes its palette tables from m_colours.
    if (!ExamineScreen()) {
        Complain("Unable to initialise FIF class");
        return;
    }
    if (FifOpenDecoder(&m_decoder) != FIF_OK) {
        FifCloseDecoder(m_decoder);
        // Clearing the handle makes Configure, Decode and the destructor skip the decoder.
        m_decoder = nullptr;
        Complain("Error initilising decompressor");
        return;
    }
    SetPaletteMode(1, 0, nullptr);
}

CFif32::~CFif32()
{
    if (!m_fileBuffer.empty() && m_decoder)
        FifCloseImage(m_decoder);
    if (m_decoder)
        FifCloseDecoder(m_decoder);
}

bool CFif32::ExamineScreen()
{
    HDC screen = GetDC(nullptr);
    if (!screen)
        return false;
    // The depth is capped at 8, so a 24-bit screen still gives 256 colours, while a 4-bit screen
    // gives 16.
    m_bitsPerPixel = std::min(8, GetDeviceCaps(screen, PLANES) * GetDeviceCaps(screen, BITSPIXEL));
    m_colours = 1 << m_bitsPerPixel;
    m_paletteDisplay = (GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) != 0;
    ReleaseDC(nullptr, screen);
    return true;
}

void CFif32::SetOutputSize(int width, int height, int bits)
{
    // These values are only stored. The depth takes effect at the next SetPaletteMode, the width
    // and height during Decode.
    m_wantedWidth = width;
    m_wantedHeight = height;
    m_wantedBits = bits;
}

void CFif32::SetPaletteMode(int option, BYTE mode, HPALETTE palette)
{
    m_option = option;
    m_paletteMode = mode;
    m_palette = palette;
    Configure();
}

// The results of these calls are not reported: a refused format shows in the decoding.
void CFif32::Configure()
{
    if (!m_decoder)
        return;
    // No palette is needed when the screen has none and no depth was asked for; zero palette bytes
    // make OutputSize choose 24 bits.
    if (!m_paletteDisplay && m_wantedBits == 0) {
        m_paletteBytes = 0;
        FifSetOutputFormat(m_decoder, 3, 2, 1, 4, 1);
        return;
    }
    // Four bytes per colour: 256 colours take 1024 bytes between header and pixels.
    m_paletteBytes = m_colours * 4;
    if (m_entryFlags.empty()) {
        m_entryFlags.assign(m_colours, 0);
        m_paletteEntries.assign(static_cast<size_t>(m_colours) * 4, 0);
    }
    FifSetOutputFormat(m_decoder, 10, 4, 4, 4, 1);
    FifSetPaletteFormat(m_decoder, 3, 2, 1, 5);
    FifSetOption(m_decoder, m_option);
    if (m_paletteMode == 2 && m_palette) {
        // For a palette handle GetObject yields the number of entries as a WORD.
        WORD count = 0;
        GetObject(m_palette, sizeof count, &count);
        // The count must fit the tables, which hold m_colours entries, or the copy below would run
        // past their end.
        if (count >= 1 && count <= 256 && count <= m_colours) {
            std::vector<PALETTEENTRY> entries(count);
            GetPaletteEntries(m_palette, 0, count, entries.data());
            std::memcpy(m_paletteEntries.data(), entries.data(), count * sizeof(PALETTEENTRY));
            std::fill_n(m_entryFlags.begin(), count, FIF_ENTRY_FIXED);
            FifSetPalette(m_decoder, m_paletteEntries.data(), m_entryFlags.data(), count);
        }
        return;
    }
    // Mode 2 without a palette handle also ends up here. With 256 colours, entries 10 to 245
    // become free and ten at each end stay fixed; with 16 colours the loop does not run and all
    // stay fixed.
    std::fill(m_entryFlags.begin(), m_entryFlags.end(), FIF_ENTRY_FIXED);
    for (int i = 10; i < m_colours - 10; ++i)
        m_entryFlags[i] = FIF_ENTRY_FREE;
    FifSetPalette(m_decoder, nullptr, m_entryFlags.data(), m_colours);
}

bool CFif32::ReadPicture(LPCSTR path)
{
    if (!m_fileBuffer.empty())
        FifCloseImage(m_decoder);
    const ReadResult r = ReadWholeFile(platform::ResolvePath(path), m_fileBuffer);
    // Only a lack of memory is reported to the user; a missing, empty or short file just makes
    // Decode return an empty bitmap.
    if (r == ReadResult::kNoMemory)
        Complain("Problem allocating decompression buffer");
    m_fileSize = static_cast<int>(m_fileBuffer.size());
    return r == ReadResult::kOk;
}

// The table a picture names is a plain file name, looked for in the picture's own folder.
void CFif32::LoadTransformTable(LPCSTR picturePath)
{
    m_fttBuffer.clear();
    char name[MAX_PATH] = {};
    // An empty name means the picture asks for no table.
    if (FifGetTransformTableName(m_decoder, name, sizeof name) != FIF_OK || name[0] == 0)
        return;
    std::string path = picturePath;
    const size_t slash = path.find_last_of("\\/");
    // For "pics/a.fif" naming "t.ftt" this gives "pics/t.ftt"; a path without a slash leaves the
    // bare name.
    path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + name;
    // No outcome here stops the decoding: Decode goes on to OutputSize even after a complaint.
    switch (ReadWholeFile(platform::ResolvePath(path.c_str()), m_fttBuffer)) {
    case ReadResult::kMissing:
        Complain("Couldn't Find FTT File");
        break;
    case ReadResult::kEmpty:
        Complain("Input FTT file has zero length.");
        break;
    case ReadResult::kNoMemory:
        Complain("Can't Allocate FTT Buffer");
        break;
    case ReadResult::kShort:
        break;
    case ReadResult::kOk:
        if (FifResetTransformTable(m_decoder) == FIF_OK)
            FifLoadTransformTable(
                m_decoder, m_fttBuffer.data(), static_cast<long>(m_fttBuffer.size()));
        break;
    }
}

// The picture's own size scaled to the wanted width (landscape) or height (upright or
// square); never less than a pixel, so a thin picture still decodes.
bool CFif32::OutputSize(int& width, int& height, int& bits)
{
    if (FifGetImageInfo(m_decoder, &width, &height, &bits) != FIF_OK)
        return false;
    if (m_wantedWidth != 0 || m_wantedHeight != 0) {
        // With 640 by 480 wanted, a 320 by 200 picture becomes 640 by 400 and a 240 by 320 one
        // becomes 360 by 480. Only one wanted dimension is used, so 320 by 300 becomes 640 by 600.
        if (height < width) {
            height = static_cast<int>(static_cast<double>(m_wantedWidth) / width * height);
            width = m_wantedWidth;
        } else {
            width = static_cast<int>(static_cast<double>(m_wantedHeight) / height * width);
            height = m_wantedHeight;
        }
        width = std::max(1, width);
        height = std::max(1, height);
    }
    // The depth follows what the decompressor writes: palette indices or three bytes.
    bits = m_paletteBytes > 0 ? 8 : 24;
    return FifSetOutputSize(m_decoder, width, height) == FIF_OK;
}

std::vector<BYTE> CFif32::Decode(LPCSTR path)
{
    if (!m_decoder || !path || !ReadPicture(path))
        return {};
    std::vector<BYTE> dib;
    int width = 0, height = 0, bits = 0;
    if (FifCloseImage(m_decoder) == FIF_OK
        && FifOpenImage(m_decoder, m_fileBuffer.data(), m_fileSize) == FIF_OK) {
        LoadTransformTable(path);
        if (OutputSize(width, height, bits)) {
            // Bitmap rows are padded to a multiple of four bytes: 5 pixels at 24 bits need 15
            // bytes and take 16.
            const int rowBytes = (width * bits + 31) / 32 * 4;
            BITMAPINFOHEADER header {};
            header.biSize = sizeof(BITMAPINFOHEADER);
            header.biWidth = width;
            header.biHeight = height;
            header.biPlanes = 1;
            header.biBitCount = static_cast<WORD>(bits);
            header.biCompression = BI_RGB;
            header.biSizeImage = static_cast<DWORD>(rowBytes) * height;
            try {
                // If this allocation fails, dib stays empty, which skips the decompression and
                // becomes the failure result.
                dib.assign(sizeof header + m_paletteBytes + header.biSizeImage, 0);
            } catch (const std::bad_alloc&) {
                Complain("Unable to allocate DIB");
            }
            if (!dib.empty()) {
                std::memcpy(dib.data(), &header, sizeof header);
                BYTE* pixels = dib.data() + sizeof header + m_paletteBytes;
                const bool ok = FifDecompress(m_decoder, pixels, 0, 0, 0, 0, rowBytes) == FIF_OK;
                // The palette is fetched after decompression and copied between header and pixels,
                // so the table in the bitmap is the one the decoder reports for its output.
                if (ok && !m_paletteEntries.empty() && m_paletteBytes > 0
                    && FifGetOutputPalette(m_decoder, m_paletteEntries.data()) == FIF_OK)
                    std::memcpy(
                        dib.data() + sizeof header, m_paletteEntries.data(), m_paletteBytes);
                if (!ok)
                    dib.clear();
            }
        }
    }
    // The image is closed before its bytes are released, since the decoder was opened on that
    // buffer. The emptied buffer also tells ReadPicture and the destructor that no image is open.
    FifCloseImage(m_decoder);
    m_fileBuffer.clear();
    return dib;
}
