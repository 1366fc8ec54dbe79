/*
 * Turns frames into bytes for a stream and back. A frame is a 12-byte header (4 bytes of magic, 2
 * of type, 2 of zero, 4 of body length) and a body whose fields depend on the type. Encode writes
 * the body that ReadBody parses, so the two must change together, field by field. Parsing goes
 * through a reader that remembers a failed read, which lets one check at the end stand for them
 * all.
 */
#include "platform/remote/CRemoteFrame.h"

#include <algorithm>

namespace platform::remote {

namespace {

constexpr uint8_t kHasClass = 1, kHasTitle = 2;

// Little-endian fields off a span; any read past the end fails and stays failed.
class CReader {
public:
    explicit CReader(std::span<const uint8_t> bytes)
        : m_bytes(bytes)
    {
    }

    uint64_t Number(size_t width)
    {
        uint64_t value = 0;
        if (!Take(width))
            return 0;
        for (size_t i = 0; i < width; ++i)
            value |= uint64_t(m_bytes[m_at - width + i]) << (8 * i);
        return value;
    }
    std::span<const uint8_t> Bytes(size_t count)
    {
        return Take(count) ? m_bytes.subspan(m_at - count, count) : std::span<const uint8_t>();
    }
    // Every byte read, none left over.
    bool Finished() const { return m_ok && m_at == m_bytes.size(); }

private:
    bool Take(size_t count)
    {
        // m_at never passes the end, so this subtraction cannot wrap, whereas adding `count` to
        // m_at could.
        m_ok = m_ok && count <= m_bytes.size() - m_at;
        if (m_ok)
            m_at += count;
        return m_ok;
    }

    std::span<const uint8_t> m_bytes;
    size_t m_at = 0;
    bool m_ok = true;
};

// A length, at most kMaxArgument, and that many bytes.
bool ReadArgument(CReader& in, std::vector<uint8_t>& argument)
{
    // When the bytes run out the length reads as 0 and this still answers true; the reader
    // remembers the failure and ReadBody's last check reports it.
    const size_t length = in.Number(2);
    if (length > CRemoteFrame::kMaxArgument)
        return false;
    const std::span<const uint8_t> bytes = in.Bytes(length);
    argument.assign(bytes.begin(), bytes.end());
    return true;
}

// Puts the lowest byte first: 0x1234 in width 2 goes out as 34 12. Bits beyond `width` bytes are
// dropped, so sizes must be checked beforehand.
void Put(std::vector<uint8_t>& out, uint64_t value, size_t width)
{
    for (size_t i = 0; i < width; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

void PutBytes(std::vector<uint8_t>& out, std::span<const uint8_t> bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

std::span<const uint8_t> AsBytes(const std::string& text)
{
    return { reinterpret_cast<const uint8_t*>(text.data()), text.size() };
}

std::string AsText(std::span<const uint8_t> bytes)
{
    return { reinterpret_cast<const char*>(bytes.data()), bytes.size() };
}

} // namespace

// Takes whatever has arrived so far; kIncomplete asks for another call with more. `used` is set
// only on kComplete, and bytes after it belong to the next frame. On kBad `frame` may be half
// filled.
CRemoteFrame::Status CRemoteFrame::Read(
    std::span<const uint8_t> bytes, CRemoteFrame& frame, size_t& used)
{
    CReader header(bytes.first(std::min(bytes.size(), kHeaderBytes)));
    const uint64_t magic = header.Number(4), type = header.Number(2), zero = header.Number(2);
    const uint64_t length = header.Number(4);
    // A bad start is known before the rest arrives: no waiting for a body never to be read.
    const size_t seen = std::min(bytes.size(), size_t(4));
    for (size_t i = 0; i < seen; ++i)
        if (bytes[i] != uint8_t(kMagic >> (8 * i)))
            return Status::kBad;
    if (!header.Finished() || bytes.size() < kHeaderBytes)
        return Status::kIncomplete;
    // An oversized length is refused from the header alone, before that many bytes are waited for.
    if (magic != kMagic || zero != 0 || length > kMaxBody)
        return Status::kBad;
    if (bytes.size() < kHeaderBytes + length)
        return Status::kIncomplete;
    frame = CRemoteFrame();
    // Any number is taken as a type here; ReadBody turns away those it does not know.
    frame.type = FrameType(type);
    if (!frame.ReadBody(bytes.subspan(kHeaderBytes, length)))
        return Status::kBad;
    used = kHeaderBytes + length;
    return Status::kComplete;
}

bool CRemoteFrame::ReadBody(std::span<const uint8_t> body)
{
    CReader in(body);
    switch (type) {
    case FrameType::kFind: {
        const uint64_t flags = in.Number(1);
        const size_t classLength = in.Number(1), titleLength = in.Number(1);
        if (flags & ~uint64_t(kHasClass | kHasTitle))
            return false;
        const std::string cls = AsText(in.Bytes(classLength));
        const std::string text = AsText(in.Bytes(titleLength));
        if (flags & kHasClass)
            className = cls;
        // Flags of 3 with a title length of 0 mean a title that is present and empty, which
        // differs from no title.
        if (flags & kHasTitle)
            title = text;
        // An absent string has no bytes.
        if ((!(flags & kHasClass) && classLength) || (!(flags & kHasTitle) && titleLength))
            return false;
        break;
    }
    case FrameType::kFound:
        window = in.Number(8);
        break;
    case FrameType::kSend: {
        window = in.Number(8);
        wParam = in.Number(8);
        lParam = in.Number(8);
        message = AsText(in.Bytes(in.Number(1)));
        if (!ReadArgument(in, argument))
            return false;
        break;
    }
    case FrameType::kAnswer: {
        result = int64_t(in.Number(8));
        if (!ReadArgument(in, argument))
            return false;
        break;
    }
    case FrameType::kRefused:
        break;
    default:
        return false;
    }
    // Catches a body cut short and one with bytes left over, for every known type alike.
    return in.Finished();
}

std::vector<uint8_t> CRemoteFrame::Encode() const
{
    const size_t classLength = className ? className->size() : 0;
    const size_t titleLength = title ? title->size() : 0;
    // Text lengths go out in one byte and the argument's in two, so nothing too long may pass. The
    // caller then gets an empty vector, which no encoded frame can be, since it has at least a
    // header.
    if (classLength > kMaxText || titleLength > kMaxText || message.size() > kMaxText
        || argument.size() > kMaxArgument)
        return {};
    std::vector<uint8_t> body;
    switch (type) {
    case FrameType::kFind:
        Put(body, (className ? kHasClass : 0) | (title ? kHasTitle : 0), 1);
        Put(body, classLength, 1);
        Put(body, titleLength, 1);
        if (className)
            PutBytes(body, AsBytes(*className));
        if (title)
            PutBytes(body, AsBytes(*title));
        break;
    case FrameType::kFound:
        Put(body, window, 8);
        break;
    case FrameType::kSend:
        Put(body, window, 8);
        Put(body, wParam, 8);
        Put(body, lParam, 8);
        // With a 5-letter name and a 16-byte argument the body is 24 + 1 + 5 + 2 + 16 = 48 bytes,
        // and the frame 60.
        Put(body, message.size(), 1);
        PutBytes(body, AsBytes(message));
        Put(body, argument.size(), 2);
        PutBytes(body, argument);
        break;
    case FrameType::kAnswer:
        Put(body, uint64_t(result), 8);
        Put(body, argument.size(), 2);
        PutBytes(body, argument);
        break;
    case FrameType::kRefused:
        break;
    }
    std::vector<uint8_t> out;
    Put(out, kMagic, 4);
    Put(out, uint64_t(type), 2);
    Put(out, 0, 2);
    Put(out, body.size(), 4);
    PutBytes(out, body);
    return out;
}

} // namespace platform::remote
