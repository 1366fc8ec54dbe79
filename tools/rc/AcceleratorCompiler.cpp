/*
 * Compiles the body of an accelerator table into the binary entries of the resource. For each
 * entry CompileAccelerators takes the key from ReadEvent and the options from ReadFlags, checks
 * that the two fit together, and appends 8 bytes: flags, key, command id and a zero word. The last
 * entry carries an end mark, which can be set only once the loop is over.
 */
#include "CByteWriter.h"
#include "Compilers.h"

#include <cctype>

namespace rc {

namespace {

constexpr uint16_t kVirtKey = 0x01;
constexpr uint16_t kNoInvert = 0x02;
constexpr uint16_t kShift = 0x04;
constexpr uint16_t kControl = 0x08;
constexpr uint16_t kAlt = 0x10;
constexpr uint16_t kLast = 0x80;

struct Event {
    Token at;
    bool quoted = false;
    bool caret = false; // "^X": the control character of X
    uint32_t key = 0;
};

// An unquoted key is read as a 16-bit number. In quotes it is one character, or ^ and a letter:
// "^C" gives 'C' - '@' = 3, in either case of the letter.
Event ReadEvent(CScriptReader& r)
{
    Event e;
    e.at = r.Peek();
    if (e.at.kind != TokenKind::String) {
        e.key = r.Id16("key");
        return e;
    }
    const std::string s = r.Text("key");
    e.quoted = true;
    if (s.size() == 2 && s[0] == '^' && std::isalpha(static_cast<unsigned char>(s[1]))) {
        e.caret = true;
        e.key = static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(s[1])) - '@');
    } else if (s.size() == 1) {
        e.key = static_cast<uint8_t>(s[0]);
    } else {
        r.Fail(e.at, "a key is one character or ^ and a letter");
    }
    return e;
}

// ASCII has no bit in the entry; it is the absence of kVirtKey. It is reported separately so that
// the caller can reject a line naming both.
uint16_t ReadFlags(CScriptReader& r, bool& ascii)
{
    uint16_t flags = 0;
    while (r.AcceptPunct(",")) {
        if (r.AcceptWord("VIRTKEY"))
            flags |= kVirtKey;
        else if (r.AcceptWord("ASCII"))
            ascii = true;
        else if (r.AcceptWord("NOINVERT"))
            flags |= kNoInvert;
        else if (r.AcceptWord("SHIFT"))
            flags |= kShift;
        else if (r.AcceptWord("CONTROL"))
            flags |= kControl;
        else if (r.AcceptWord("ALT"))
            flags |= kAlt;
        else
            r.Fail(r.Peek(), "accelerator option expected");
    }
    return flags;
}

} // namespace

std::vector<uint8_t> CompileAccelerators(CScriptReader& r)
{
    r.SkipMemoryOptions();
    r.ExpectBegin("the accelerators");
    CByteWriter w;
    size_t last = 0;
    while (!r.AtEnd()) {
        Event e = ReadEvent(r);
        r.ExpectComma("the command id");
        const uint16_t id = r.Id16("command id");
        bool ascii = false;
        const uint16_t flags = ReadFlags(r, ascii);
        if (ascii && (flags & kVirtKey))
            r.Fail(e.at, "an accelerator is either VIRTKEY or ASCII");
        if (!(flags & kVirtKey) && (flags & (kShift | kControl)))
            r.Fail(e.at, "SHIFT and CONTROL need VIRTKEY");
        if ((flags & kVirtKey) && e.caret)
            r.Fail(e.at, "a ^ key cannot be VIRTKEY");
        // "a" with VIRTKEY is stored as 0x41. A numeric key is already a key code and stays as
        // written.
        if ((flags & kVirtKey) && e.quoted) // virtual keys of letters are the capitals
            e.key = static_cast<uint32_t>(std::toupper(static_cast<int>(e.key)));
        last = w.Size();
        w.U16(flags);
        w.U16(e.key);
        w.U16(id);
        w.U16(0);
    }
    r.Next();
    if (w.Size() == 0)
        r.Fail(r.Peek(), "an accelerator table needs at least one entry");
    // last is the offset of the final entry, whose low flags byte comes first because the data is
    // little-endian; kLast fits in that byte.
    w.Data()[last] |= kLast;
    return std::move(w.Data());
}

} // namespace rc
