/*
 * Turns the bytes of a classic or extended dialog template into the fields of a CDialogTemplate.
 * Parse walks the header, the optional font and then the controls in stored order through one
 * CTemplateReader, whose position only moves forward. The reader's failure flag is never reset and
 * numbers read after a failure come back as zero, so the parsing code need not test each field;
 * Parse returns the flag at the end. After a failure the members may be half filled, so only a
 * true answer makes them usable.
 */
#include "platform/dialog/CDialogTemplate.h"

#include "platform/dialog/WinDialog.h"

#include <cstring>

namespace platform::dialog {

namespace {

// Reads little-endian fields and strings, failing for good at the first one that does not fit.
class CTemplateReader {
public:
    CTemplateReader(const void* data, size_t size)
        : m_p(static_cast<const uint8_t*>(data))
        , m_size(data ? size : 0)
    {
    }

    bool Ok() const { return m_ok; }
    uint32_t U16()
    {
        // Take has already moved past the two bytes, so they lie behind m_pos: 34 12 gives 0x1234.
        return Take(2) ? static_cast<uint32_t>(m_p[m_pos - 2] | (m_p[m_pos - 1] << 8)) : 0;
    }
    uint32_t U32()
    {
        // The low half needs its own statement, because the operands of | have no fixed order of
        // evaluation.
        const uint32_t lo = U16();
        return lo | (U16() << 16);
    }
    short S16() { return static_cast<short>(U16()); }
    uint8_t U8() { return Take(1) ? m_p[m_pos - 1] : 0; }
    std::string Sz()
    {
        const void* end = m_pos < m_size ? std::memchr(m_p + m_pos, 0, m_size - m_pos) : nullptr;
        if (!end) {
            m_ok = false;
            return {};
        }
        const size_t n = static_cast<const uint8_t*>(end) - (m_p + m_pos);
        std::string s(reinterpret_cast<const char*>(m_p + m_pos), n);
        m_pos += n + 1;
        return s;
    }
    // A "name or ordinal": numbers come back as "#n" unless a class atom table maps them.
    std::string NameOrOrdinal(bool classAtom)
    {
        // FF FF marks a number: FF FF 80 00 gives "BUTTON" for a class and "#128" otherwise.
        if (m_size - m_pos >= 2 && m_p[m_pos] == 0xFF && m_p[m_pos + 1] == 0xFF) {
            U16();
            const uint32_t n = U16();
            return classAtom ? ClassOfAtom(n) : "#" + std::to_string(n);
        }
        return Sz();
    }
    void AlignTo4()
    {
        // Alignment counts from the template's start, not from the memory address: 13 becomes 16
        // and 16 stays.
        const size_t aligned = (m_pos + 3) & ~size_t(3);
        m_pos = aligned <= m_size ? aligned : (m_ok = false, m_size);
    }
    void Skip(size_t n) { Take(n); }

private:
    static std::string ClassOfAtom(uint32_t atom)
    {
        static const char* const kNames[]
            = { "BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX" };
        return atom >= 0x80 && atom <= 0x85 ? kNames[atom - 0x80] : "#" + std::to_string(atom);
    }
    bool Take(size_t n)
    {
        // Comparing with the remaining bytes cannot overflow as m_pos + n could; m_pos never
        // exceeds m_size.
        if (!m_ok || m_size - m_pos < n) {
            m_ok = false;
            return false;
        }
        m_pos += n;
        return true;
    }

    const uint8_t* m_p;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
};

void ReadItem(CTemplateReader& r, CDialogTemplate::Item& item, bool extended)
{
    r.AlignTo4();
    // The two forms store style and exStyle in opposite order.
    if (extended) {
        item.helpId = r.U32();
        item.exStyle = r.U32();
        item.style = r.U32();
    } else {
        item.style = r.U32();
        item.exStyle = r.U32();
    }
    item.x = r.S16();
    item.y = r.S16();
    item.cx = r.S16();
    item.cy = r.S16();
    item.id = extended ? r.U32() : r.U16();
    item.className = r.NameOrOrdinal(true);
    item.title = r.NameOrOrdinal(false);
    r.Skip(r.U16()); // creation data: no control of ours takes any
}

} // namespace

bool CDialogTemplate::Parse(const void* data, size_t size)
{
    CTemplateReader r(data, size);
    const uint32_t first = r.U32();
    // An extended template starts with the words 1 and 0xFFFF, where a classic one has its style.
    m_extended = (first & 0xFFFF) == 1 && (first >> 16) == 0xFFFF;
    if (m_extended) {
        r.U32(); // help id
        m_exStyle = r.U32();
        m_style = r.U32();
    } else {
        m_style = first;
        m_exStyle = r.U32();
    }
    const uint32_t count = r.U16();
    m_x = r.S16();
    m_y = r.S16();
    m_cx = r.S16();
    m_cy = r.S16();
    m_menu = r.NameOrOrdinal(false);
    m_className = r.NameOrOrdinal(false);
    m_caption = r.Sz();
    // The font fields are present only with this style bit; reading them regardless would eat into
    // the first control.
    m_hasFont = (m_style & DS_SETFONT) != 0;
    if (m_hasFont) {
        m_pointSize = static_cast<WORD>(r.U16());
        if (m_extended) {
            m_weight = static_cast<WORD>(r.U16());
            m_italic = r.U8();
            m_charset = r.U8();
        }
        m_face = r.Sz();
    }
    m_items.clear();
    for (uint32_t i = 0; i < count && r.Ok(); ++i) {
        Item item;
        ReadItem(r, item, m_extended);
        m_items.push_back(std::move(item));
    }
    return r.Ok();
}

} // namespace platform::dialog
