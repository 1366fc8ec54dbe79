/*
 * Turns a font description into the bytes of a TrueType file, or into an empty vector when Valid
 * refuses it. Serialise sorts the glyphs by code, puts the missing-character glyph in front and
 * builds each table in its own big-endian buffer, then joins them behind a directory with
 * checksums. A glyph's number is its place in that sorted list, and glyf, loca, hmtx and cmap must
 * all agree on it. The writers cut values to 16 bits without checking, so the limits have to be
 * tested first.
 */
#include "skin/CTrueTypeWriter.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>

namespace atlasbuild::skin {

namespace {

// Far inside 16 bits, so that every delta between two points fits as well.
constexpr int kCoordinateLimit = 16384;
// Added to the codes of a symbol font, so 0x41 becomes 0xF041. Valid holds such codes to 0xFF,
// which keeps them within 0xF000 to 0xF0FF.
constexpr uint16_t kSymbolBase = 0xF000;

// A growing buffer that stores numbers high byte first, as the font format wants. Values too large
// for the field lose their upper bits without notice.
class CBigEndian {
public:
    void U8(uint32_t v) { m_bytes.push_back(static_cast<uint8_t>(v)); }
    void U16(uint32_t v)
    {
        U8(v >> 8);
        U8(v);
    }
    // Negative numbers go out in two's complement: -2 is written as FF FE.
    void S16(int v) { U16(static_cast<uint16_t>(static_cast<int16_t>(v))); }
    void U32(uint32_t v)
    {
        U16(v >> 16);
        U16(v & 0xFFFF);
    }
    void Tag(const char* tag)
    {
        for (int i = 0; i < 4; ++i)
            U8(static_cast<uint8_t>(tag[i]));
    }
    void Zeros(size_t n) { m_bytes.insert(m_bytes.end(), n, 0); }
    void Append(const std::vector<uint8_t>& bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    }
    void PadTo4()
    {
        while (m_bytes.size() % 4)
            U8(0);
    }
    // Overwrites four bytes already written; at + 4 must not exceed the size, which is not
    // checked.
    void Put32At(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    }
    size_t Size() const { return m_bytes.size(); }
    // Hands out the buffer itself, so callers can move it away when they are done; the writer's
    // contents are not to be used after that.
    std::vector<uint8_t>& Bytes() { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// Adds the data as big-endian 32-bit words, wrapping at 32 bits. A short last word is filled with
// zeros, so the sum is the same with or without padding: 00 00 00 01 80 gives 0x80000001.
uint32_t Checksum(const std::vector<uint8_t>& bytes)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < bytes.size(); i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k)
            word = word << 8 | (i + k < bytes.size() ? bytes[i + k] : 0);
        sum += word;
    }
    return sum;
}

// The three binary-search fields that follow a count in the table directory and in cmap.
void SearchFields(CBigEndian& out, unsigned count, unsigned unit)
{
    // Finds the largest power of two not above count, which must be at least 1. Ten tables with a
    // unit of 16 give 8 * 16 = 128, log 3 and (10 - 8) * 16 = 32.
    unsigned power = 1, log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    out.U16(power * unit);
    out.U16(log);
    out.U16((count - power) * unit);
}

struct Box {
    // Starts inside out, so the first point sets all four sides and a box without points can be
    // told by xMin > xMax.
    int xMin = INT_MAX, yMin = INT_MAX, xMax = INT_MIN, yMax = INT_MIN;
    bool Empty() const { return xMin > xMax; }
    void Add(int x, int y)
    {
        xMin = std::min(xMin, x);
        yMin = std::min(yMin, y);
        xMax = std::max(xMax, x);
        yMax = std::max(yMax, y);
    }
    void Add(const Box& b)
    {
        // An empty box must be skipped, or its extreme start values would stretch this one to the
        // full int range.
        if (!b.Empty()) {
            Add(b.xMin, b.yMin);
            Add(b.xMax, b.yMax);
        }
    }
};

struct Encoded {
    std::vector<uint8_t> bytes;
    Box box;
    unsigned points = 0;
};

// Every point takes a flag byte and two 16-bit deltas: no repeats, no short forms.
Encoded EncodeGlyph(const FontGlyph& glyph)
{
    Encoded e;
    // A blank glyph such as a space yields no bytes at all; its two loca offsets are then equal,
    // which is how the format marks a glyph without outline.
    if (glyph.contours.empty())
        return e;
    for (const FontContour& contour : glyph.contours)
        for (const FontPoint& p : contour)
            e.box.Add(p.x, p.y);
    CBigEndian out;
    out.S16(static_cast<int>(glyph.contours.size()));
    out.S16(e.box.xMin);
    out.S16(e.box.yMin);
    out.S16(e.box.xMax);
    out.S16(e.box.yMax);
    for (const FontContour& contour : glyph.contours) {
        // The format stores the index of each contour's last point, counted through the whole
        // glyph: two contours of 4 points give 3 and 7. An empty contour would break this, and
        // Valid rules it out.
        e.points += static_cast<unsigned>(contour.size());
        out.U16(e.points - 1);
    }
    out.U16(0); // no instructions
    // Bit 0 means on the curve. The other bits stay clear, which tells the reader that both
    // coordinates are full 16-bit deltas.
    for (const FontContour& contour : glyph.contours)
        for (const FontPoint& p : contour)
            out.U8(p.onCurve ? 1 : 0);
    // All x deltas come before all y deltas. The previous value carries over from one contour to
    // the next and resets only between axes: x values 64, 64, 448 become 64, 0, 384.
    for (int axis = 0; axis < 2; ++axis) {
        int last = 0;
        for (const FontContour& contour : glyph.contours)
            for (const FontPoint& p : contour) {
                const int v = axis == 0 ? p.x : p.y;
                out.S16(v - last);
                last = v;
            }
    }
    out.PadTo4();
    e.bytes = std::move(out.Bytes());
    return e;
}

bool Valid(const FontDescription& font)
{
    if (font.family.empty() || font.unitsPerEm < 16 || font.unitsPerEm > 16384 || font.ascent < 0
        || font.descent < 0 || font.ascent > kCoordinateLimit || font.descent > kCoordinateLimit)
        return false;
    // Names writes one byte per character, or a zero byte and the character for UTF-16, which is
    // right only for ASCII.
    for (const std::string* text : { &font.family, &font.style, &font.version })
        for (char c : *text)
            if (c < 0x20 || c > 0x7E)
                return false;
    std::vector<uint16_t> codes;
    for (const FontGlyph& g : font.glyphs) {
        if (g.advance < 0 || g.advance > kCoordinateLimit || (font.symbol && g.code > 0xFF))
            return false;
        codes.push_back(g.code);
        for (const FontContour& c : g.contours) {
            if (c.size() < 2)
                return false;
            for (const FontPoint& p : c)
                if (std::abs(p.x) > kCoordinateLimit || std::abs(p.y) > kCoordinateLimit)
                    return false;
        }
    }
    // Sorting brings equal codes together. A repeated code is refused because the character map
    // can give each code just one glyph.
    std::sort(codes.begin(), codes.end());
    return std::adjacent_find(codes.begin(), codes.end()) == codes.end();
}

// Format 4 over runs of consecutive codes, whose glyphs are consecutive too.
std::vector<uint8_t> CharacterMap(const std::vector<uint16_t>& codes, bool symbol)
{
    struct Segment {
        uint16_t start, end, firstGlyph;
    };
    std::vector<Segment> segments;
    // Needs ascending codes without repeats, where codes[i] belongs to glyph i + 1. Codes 0x41,
    // 0x42, 0x43 and 0x61 give one run starting at glyph 1 and another at glyph 4.
    for (size_t i = 0; i < codes.size(); ++i) {
        const uint16_t glyph = static_cast<uint16_t>(i + 1);
        if (!segments.empty() && segments.back().end + 1 == codes[i])
            segments.back().end = codes[i];
        else
            segments.push_back({ codes[i], codes[i], glyph });
    }
    // Format 4 must end with a segment that reaches 0xFFFF. The one added here leads to glyph 0,
    // the missing character.
    if (segments.empty() || segments.back().end != 0xFFFF)
        segments.push_back({ 0xFFFF, 0xFFFF, 0 });
    const unsigned count = static_cast<unsigned>(segments.size());
    CBigEndian out;
    out.U16(0); // version
    out.U16(1);
    out.U16(3); // Windows
    out.U16(symbol ? 0 : 1);
    // Offset of the subtable: 4 bytes of header and one 8-byte record.
    out.U32(12);
    out.U16(4);
    // Length of the subtable: 16 fixed bytes and four 2-byte arrays, so 40 for three segments.
    out.U16(16 + 8 * count);
    out.U16(0); // language
    out.U16(2 * count);
    SearchFields(out, count, 2);
    for (const Segment& s : segments)
        out.U16(s.end);
    out.U16(0);
    for (const Segment& s : segments)
        out.U16(s.start);
    // The reader adds this delta to the code modulo 65536. A run starting at 0x41 with glyph 1
    // gets 0xFFC0; the closing segment gets 1, so that 0xFFFF wraps to 0.
    for (const Segment& s : segments)
        out.U16(s.firstGlyph == 0 ? 1 : static_cast<uint16_t>(s.firstGlyph - s.start));
    // A zero range offset tells the reader to use the delta alone, without a glyph array.
    for (size_t i = 0; i < count; ++i)
        out.U16(0);
    return std::move(out.Bytes());
}

std::vector<uint8_t> Names(const FontDescription& font)
{
    const std::string full = font.style == "Regular" ? font.family : font.family + " " + font.style;
    std::string postscript;
    // PostScript names allow neither spaces nor these delimiters: "My Font" with "Bold" becomes
    // "MyFont-Bold".
    for (char c : font.family + "-" + font.style)
        if (c != ' ' && !std::strchr("[](){}<>/%", c))
            postscript += c;
    // Records must be sorted by platform and then by name number. The map supplies the number
    // order, and the platform list below is already ascending.
    const std::map<int, std::string> names = { { 1, font.family }, { 2, font.style },
        { 3, full + "; " + font.version }, { 4, full }, { 5, font.version }, { 6, postscript } };
    struct Platform {
        uint16_t id, encoding, language;
        bool wide;
    } const platforms[]
        = { { 1, 0, 0, false }, { 3, static_cast<uint16_t>(font.symbol ? 0 : 1), 0x409, true } };
    CBigEndian records, strings;
    unsigned count = 0;
    for (const Platform& p : platforms)
        for (const auto& [id, text] : names) {
            records.U16(p.id);
            records.U16(p.encoding);
            records.U16(p.language);
            records.U16(static_cast<uint32_t>(id));
            // The length is in bytes, so wide text counts double. The offset that follows is
            // relative to the string area and must be taken before the text is appended.
            records.U16(static_cast<uint32_t>(text.size() * (p.wide ? 2 : 1)));
            records.U16(static_cast<uint32_t>(strings.Size()));
            for (char c : text) {
                if (p.wide)
                    strings.U8(0);
                strings.U8(static_cast<uint8_t>(c));
            }
            ++count;
        }
    CBigEndian out;
    out.U16(0);
    out.U16(count);
    // The string area starts after a 6-byte header and 12 bytes a record: 150 for the twelve
    // records of six names on two platforms.
    out.U16(6 + 12 * count);
    out.Append(records.Bytes());
    out.Append(strings.Bytes());
    return std::move(out.Bytes());
}

} // namespace

std::vector<uint8_t> CTrueTypeWriter::Serialise(const FontDescription& font)
{
    if (!Valid(font))
        return {};
    std::vector<FontGlyph> glyphs = font.glyphs;
    std::sort(glyphs.begin(), glyphs.end(),
        [](const FontGlyph& a, const FontGlyph& b) { return a.code < b.code; });
    // Glyph 0 stands for missing characters: a hollow box of the cell.
    const int em = font.unitsPerEm, edge = em / 16;
    // The lower bound keeps the inner contour at least one unit high for a tiny ascent. With em
    // 1024 and ascent 800, edge is 64 and top 736.
    const int top = std::max(font.ascent - edge, 2 * edge + 1);
    // The inner contour runs the opposite way round from the outer one, which is what makes it a
    // hole.
    FontGlyph missing { 0, em / 2,
        { { { edge, 0 }, { edge, top }, { em / 2 - edge, top }, { em / 2 - edge, 0 } },
            { { 2 * edge, edge }, { em / 2 - 2 * edge, edge }, { em / 2 - 2 * edge, top - edge },
                { 2 * edge, top - edge } } } };
    // Inserted after sorting, because a glyph of the font may also have code 0 and this one must
    // be number 0.
    glyphs.insert(glyphs.begin(), missing);
    const unsigned count = static_cast<unsigned>(glyphs.size());

    // Leaves out glyph 0, so codes[i] matches glyph i + 1 as CharacterMap expects.
    std::vector<uint16_t> codes;
    for (size_t i = 1; i < glyphs.size(); ++i)
        codes.push_back(static_cast<uint16_t>(glyphs[i].code + (font.symbol ? kSymbolBase : 0)));

    CBigEndian glyf, loca, hmtx;
    Box all;
    unsigned maxPoints = 0, maxContours = 0;
    int advanceMax = 0, minLsb = INT_MAX, minRsb = INT_MAX, maxExtent = 0;
    long advanceSum = 0, advanceCount = 0;
    for (const FontGlyph& g : glyphs) {
        // The offset is noted before the glyph is appended. One more entry follows the loop, since
        // a glyph's length is the difference between its offset and the next.
        loca.U32(static_cast<uint32_t>(glyf.Size()));
        Encoded e = EncodeGlyph(g);
        glyf.Append(e.bytes);
        all.Add(e.box);
        maxPoints = std::max(maxPoints, e.points);
        maxContours = std::max(maxContours, static_cast<unsigned>(g.contours.size()));
        const int lsb = e.box.Empty() ? 0 : e.box.xMin;
        hmtx.U16(static_cast<uint32_t>(g.advance));
        hmtx.S16(lsb);
        advanceMax = std::max(advanceMax, g.advance);
        // Zero-width glyphs do not pull down the average written to OS/2.
        if (g.advance > 0) {
            advanceSum += g.advance;
            ++advanceCount;
        }
        // Blank glyphs have no edges and stay out of these extremes. The extent is the side
        // bearing plus the outline's width, which equals xMax because the bearing is xMin.
        if (!e.box.Empty()) {
            minLsb = std::min(minLsb, lsb);
            minRsb = std::min(minRsb, g.advance - e.box.xMax);
            maxExtent = std::max(maxExtent, e.box.xMax);
        }
    }
    loca.U32(static_cast<uint32_t>(glyf.Size()));
    if (all.Empty())
        all = { 0, 0, 0, 0 };
    if (minLsb == INT_MAX)
        minLsb = minRsb = 0;

    CBigEndian head;
    head.U32(0x00010000);
    head.U32(0x00010000); // font revision
    head.U32(0); // checkSumAdjustment, filled in last
    head.U32(0x5F0F3CF5);
    head.U16(0x0009); // baseline at y 0, integer scaling
    head.U16(static_cast<uint32_t>(em));
    head.Zeros(16); // created and modified: none, so equal inputs give equal files
    head.S16(all.xMin);
    head.S16(all.yMin);
    head.S16(all.xMax);
    head.S16(all.yMax);
    head.U16(0); // macStyle
    head.U16(8); // lowestRecPPEM
    head.S16(2);
    // Must stay in step with the 32-bit offsets written to loca.
    head.S16(1); // long offsets in loca
    head.S16(0);

    CBigEndian hhea;
    hhea.U32(0x00010000);
    hhea.S16(font.ascent);
    // The description gives descent as a positive distance, while hhea and the typographic field
    // of OS/2 want it negative. The Windows descent further down stays positive.
    hhea.S16(-font.descent);
    hhea.S16(0);
    hhea.U16(static_cast<uint32_t>(advanceMax));
    hhea.S16(minLsb);
    hhea.S16(minRsb);
    hhea.S16(maxExtent);
    hhea.S16(1); // caret upright
    hhea.S16(0);
    hhea.S16(0);
    hhea.Zeros(8);
    hhea.S16(0);
    // As many full metrics as glyphs: hmtx holds an advance and a bearing for each one, with no
    // shortened tail.
    hhea.U16(count);

    CBigEndian maxp;
    maxp.U32(0x00010000);
    maxp.U16(count);
    maxp.U16(maxPoints);
    maxp.U16(maxContours);
    maxp.U16(0);
    maxp.U16(0);
    maxp.U16(2); // zones
    maxp.Zeros(16);

    CBigEndian os2;
    const int average = advanceCount ? static_cast<int>(advanceSum / advanceCount) : 0;
    os2.U16(4);
    os2.S16(average);
    os2.U16(400);
    os2.U16(5);
    os2.U16(0); // installable, no restrictions
    for (int v : { em * 2 / 3, em * 2 / 3, 0, em / 7, em * 2 / 3, em * 2 / 3, 0, em * 12 / 25 })
        os2.S16(v); // sub- and superscripts
    os2.S16(em / 20);
    os2.S16(em / 4);
    os2.S16(0);
    os2.Zeros(10); // PANOSE
    os2.Zeros(16); // Unicode ranges
    os2.Tag("KSTR");
    os2.U16(0x0040); // regular
    // The codes are sorted, so the ends of the list are the lowest and highest; for a symbol font
    // they include the 0xF000 base.
    os2.U16(codes.empty() ? 0 : codes.front());
    os2.U16(codes.empty() ? 0 : codes.back());
    os2.S16(font.ascent);
    os2.S16(-font.descent);
    os2.S16(0);
    os2.U16(static_cast<uint32_t>(font.ascent));
    os2.U16(static_cast<uint32_t>(font.descent));
    os2.U32(font.symbol ? 0x80000000u : 1u); // code pages: symbol, or Latin 1
    os2.U32(0);
    // Lower-case and capital heights are estimated from the ascent, not measured: 800 gives 400
    // and 560.
    os2.S16(font.ascent / 2);
    os2.S16(font.ascent * 7 / 10);
    os2.U16(0);
    os2.U16(0x20);
    os2.U16(0);

    CBigEndian post;
    post.U32(0x00030000); // no glyph names
    post.U32(0);
    post.S16(-em / 10);
    post.S16(em / 20);
    post.Zeros(20);

    // The directory lists tables in the order of their tags' bytes.
    const std::pair<const char*, std::vector<uint8_t>> tables[]
        = { { "OS/2", os2.Bytes() }, { "cmap", CharacterMap(codes, font.symbol) },
              { "glyf", glyf.Bytes() }, { "head", head.Bytes() }, { "hhea", hhea.Bytes() },
              { "hmtx", hmtx.Bytes() }, { "loca", loca.Bytes() }, { "maxp", maxp.Bytes() },
              { "name", Names(font) }, { "post", post.Bytes() } };
    const unsigned tableCount = static_cast<unsigned>(std::size(tables));
    CBigEndian file;
    file.U32(0x00010000);
    file.U16(tableCount);
    SearchFields(file, tableCount, 16);
    // Data begins after the 12-byte header and one 16-byte entry per table, so at 172 for ten
    // tables.
    size_t offset = 12 + 16 * tableCount, headAt = 0;
    for (const auto& [tag, bytes] : tables) {
        file.Tag(tag);
        // The head table is summed while its adjustment field is still zero, as the format
        // requires.
        file.U32(Checksum(bytes));
        file.U32(static_cast<uint32_t>(offset));
        file.U32(static_cast<uint32_t>(bytes.size()));
        if (std::string(tag) == "head")
            headAt = offset;
        // The directory records the true length, but the next table starts at a multiple of 4: the
        // 54 bytes of head take up 56. The loop below must use the same order and padding, or the
        // offsets point to the wrong data.
        offset += (bytes.size() + 3) / 4 * 4;
    }
    for (const auto& [tag, bytes] : tables) {
        file.Append(bytes);
        file.PadTo4();
    }
    // The field lies 8 bytes into head, after two 32-bit values. It is computed over the finished
    // file while still zero, so this must be the last change; any later edit would make it wrong.
    file.Put32At(headAt + 8, 0xB1B0AFBAu - Checksum(file.Bytes()));
    return std::move(file.Bytes());
}

} // namespace atlasbuild::skin
