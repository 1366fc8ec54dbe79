/*
 * Compiles a dialog statement, plain or extended, into the bytes of a dialog template.
 * CompileDialog reads the rectangle, the option statements and the controls into a Dialog before
 * any byte is written, because the style and the control count stand early in the output but are
 * known only once everything has been read. The extended flag decides both which fields the
 * readers accept and which layout the writers emit, so the two sides must agree on it.
 */
#include "CByteWriter.h"
#include "Compilers.h"

#include <cctype>
#include <cstring>

namespace rc {

namespace {

constexpr uint32_t kChildVisible = 0x50000000; // WS_CHILD | WS_VISIBLE
// A STYLE statement replaces this value whole rather than adding to it.
constexpr uint32_t kDefaultDialogStyle = 0x80880000; // WS_POPUP | WS_BORDER | WS_SYSMENU
// WS_CAPTION, which contains the kBorder bit: 0x00800000 | 0x00400000.
constexpr uint32_t kCaption = 0x00C00000;
// DS_SETFONT: tells whoever reads the template that a font block follows the caption.
constexpr uint32_t kSetFont = 0x40;
constexpr uint32_t kGroup = 0x00020000;
constexpr uint32_t kTabStop = 0x00010000;
constexpr uint32_t kBorder = 0x00800000;

// Decides which operands a control statement takes and in what order: NoText starts at the id,
// Icon has a title that may be a number and an optional size, and Control names its own class and
// style.
enum class Syntax { Text, NoText, Icon, Control };

struct ControlKind {
    const char* keyword;
    Syntax syntax;
    uint16_t atom;
    uint32_t style;
};

// The statement forms of controls with the class atom and default style each implies.
constexpr ControlKind kKinds[] = {
    { "LTEXT", Syntax::Text, 0x82, 0x0000 | kGroup },
    { "RTEXT", Syntax::Text, 0x82, 0x0002 | kGroup },
    { "CTEXT", Syntax::Text, 0x82, 0x0001 | kGroup },
    { "PUSHBUTTON", Syntax::Text, 0x80, 0x0000 | kTabStop },
    { "DEFPUSHBUTTON", Syntax::Text, 0x80, 0x0001 | kTabStop },
    { "CHECKBOX", Syntax::Text, 0x80, 0x0002 | kTabStop },
    { "AUTOCHECKBOX", Syntax::Text, 0x80, 0x0003 | kTabStop },
    { "GROUPBOX", Syntax::Text, 0x80, 0x0007 },
    { "ICON", Syntax::Icon, 0x82, 0x0003 },
    { "EDITTEXT", Syntax::NoText, 0x81, kBorder | kTabStop },
    { "COMBOBOX", Syntax::NoText, 0x85, 0x0001 | kTabStop },
    { "LISTBOX", Syntax::NoText, 0x83, 0x0001 | kBorder },
    { "CONTROL", Syntax::Control, 0, 0 },
};

// ClassField compares against these in upper case, so a new entry must be upper case too.
constexpr struct {
    const char* name;
    uint16_t atom;
} kClassAtoms[] = { { "BUTTON", 0x80 }, { "EDIT", 0x81 }, { "STATIC", 0x82 }, { "LISTBOX", 0x83 },
    { "SCROLLBAR", 0x84 }, { "COMBOBOX", 0x85 } };

// A template's "string or ordinal" field.
struct NameField {
    // Chooses which of the other two members WriteName emits; the other is ignored, so ClassField
    // may leave the text filled in beside an atom.
    bool ordinal = false;
    uint16_t id = 0;
    std::string text;
};

void WriteName(CByteWriter& w, const NameField& f)
{
    if (f.ordinal)
        w.Ordinal(f.id);
    else
        w.Sz(f.text);
}

std::string Upper(std::string s)
{
    // The unsigned char cast is needed because toupper is undefined for the negative values that
    // bytes above 0x7F have where char is signed.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Text of a template string field, which may not look like the ordinal marker.
std::string FieldText(CScriptReader& r, const char* what)
{
    // Taken before the string is consumed, so that the error points at it.
    const Token at = r.Peek();
    std::string s = r.ZeroFreeText(what);
    if (s.size() >= 2 && static_cast<uint8_t>(s[0]) == 0xFF && static_cast<uint8_t>(s[1]) == 0xFF)
        r.Fail(at, std::string(what) + " cannot begin with two 0xFF bytes");
    return s;
}

// A control's title: a string, or the number or name of an icon resource.
NameField ControlTitle(CScriptReader& r)
{
    NameField f;
    if (r.Peek().kind == TokenKind::String) {
        f.text = FieldText(r, "control text");
    } else {
        const ResourceId id = r.Name("control text");
        f.ordinal = !id.IsText();
        f.id = id.id;
        f.text = id.text;
    }
    return f;
}

// Accepts a quoted string or a bare word and matches either without regard to case: "Button" and
// BUTTON both give atom 0x80. Another name is kept as written, and an empty string is an error.
NameField ClassField(CScriptReader& r)
{
    const Token at = r.Peek();
    std::string name;
    if (at.kind == TokenKind::String)
        name = FieldText(r, "control class");
    else if (at.kind == TokenKind::Identifier)
        name = r.Next().text;
    else
        r.Fail(at, "control class expected");
    NameField f;
    f.text = name;
    for (const auto& a : kClassAtoms) {
        if (Upper(name) == a.name) {
            f.ordinal = true;
            f.id = a.atom;
        }
    }
    if (!f.ordinal && name.empty())
        r.Fail(at, "control class expected");
    return f;
}

struct Control {
    uint32_t style = 0;
    uint32_t exStyle = 0;
    uint32_t helpId = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    uint32_t id = 0;
    NameField cls;
    NameField title;
};

// Goes with the width WriteControl gives the id: 32 bits in an extended template, 16 in a plain
// one.
uint32_t ControlId(CScriptReader& r, bool extended)
{
    return extended ? r.Number("control id") : r.Id16("control id");
}

// Without `size` the width and height are left untouched, which lets ICON omit them.
void ReadRect(CScriptReader& r, Control& c, bool size)
{
    c.x = r.Coordinate("x");
    r.ExpectComma("y");
    c.y = r.Coordinate("y");
    if (!size)
        return;
    r.ExpectComma("width");
    c.cx = r.Coordinate("width");
    r.ExpectComma("height");
    c.cy = r.Coordinate("height");
}

// The optional trailing ", style, exstyle, helpid" every form but CONTROL ends with.
void ReadTail(CScriptReader& r, Control& c, uint32_t defaults, bool extended)
{
    ExprValue style;
    ExprValue ex;
    if (r.AcceptPunct(",")) {
        style = r.Style("style");
        if (r.AcceptPunct(",")) {
            ex = r.Style("extended style");
            if (extended && r.AcceptPunct(","))
                c.helpId = r.Number("help id");
        }
    }
    // Cleared bits are removed last, so a script can take away even implied ones: LTEXT with
    // 0x10000000 cleared gives (0x50000000 | 0x00020000) & ~0x10000000 = 0x40020000.
    c.style = (kChildVisible | defaults | style.value) & ~style.cleared;
    c.exStyle = ex.value & ~ex.cleared;
}

Control ReadControl(CScriptReader& r, const ControlKind& kind, bool extended)
{
    Control c;
    // CONTROL has atom 0 in the table, so its class is no ordinal until ClassField fills it in
    // below.
    c.cls.ordinal = kind.atom != 0;
    c.cls.id = kind.atom;
    if (kind.syntax == Syntax::NoText) {
        c.id = ControlId(r, extended);
        r.ExpectComma("x");
        ReadRect(r, c, true);
        ReadTail(r, c, kind.style, extended);
        return c;
    }
    c.title = kind.syntax == Syntax::Text ? NameField { false, 0, FieldText(r, "control text") }
                                          : ControlTitle(r);
    r.ExpectComma("control id");
    c.id = ControlId(r, extended);
    // Class and style come before the rectangle here and the extended style after it, so ReadTail
    // does not fit. The only style bits implied are those of kChildVisible.
    if (kind.syntax == Syntax::Control) {
        r.ExpectComma("control class");
        c.cls = ClassField(r);
        r.ExpectComma("style");
        const ExprValue style = r.Style("style");
        r.ExpectComma("x");
        ReadRect(r, c, true);
        c.style = (kChildVisible | style.value) & ~style.cleared;
        if (r.AcceptPunct(",")) {
            const ExprValue ex = r.Style("extended style");
            c.exStyle = ex.value & ~ex.cleared;
            if (extended && r.AcceptPunct(","))
                c.helpId = r.Number("help id");
        }
        return c;
    }
    r.ExpectComma("x");
    const bool icon = kind.syntax == Syntax::Icon;
    ReadRect(r, c, !icon);
    // A style can follow only once the size is given: in ICON 5, 100, 10, 20, 0, 0, 3 the title is
    // ordinal 5, the id 100, the position 10, 20, the size 0 by 0 and the style 3.
    if (icon && r.AcceptPunct(",")) {
        c.cx = r.Coordinate("width");
        r.ExpectComma("height");
        c.cy = r.Coordinate("height");
    }
    ReadTail(r, c, kind.style, extended);
    return c;
}

void WriteControl(CByteWriter& w, const Control& c, bool extended)
{
    // Each item of a dialog template starts on a 4-byte boundary, while the strings of the one
    // before can end anywhere.
    w.AlignTo(4);
    if (extended) {
        w.U32(c.helpId);
        w.U32(c.exStyle);
        w.U32(c.style);
    } else {
        w.U32(c.style);
        w.U32(c.exStyle);
    }
    // The cast keeps the bits of negative coordinates: -1 is written as 0xFFFF.
    for (int16_t v : { c.x, c.y, c.cx, c.cy })
        w.U16(static_cast<uint16_t>(v));
    if (extended)
        w.U32(c.id);
    else
        w.U16(c.id);
    WriteName(w, c.cls);
    WriteName(w, c.title);
    w.U16(0); // no creation data
}

// The initial values stand for statements the script leaves out; an absent menu, class or caption
// is written as an empty string.
struct Dialog {
    uint32_t style = kDefaultDialogStyle;
    uint32_t exStyle = 0;
    uint32_t helpId = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    NameField menu;
    NameField cls;
    std::string caption;
    bool hasCaption = false;
    bool hasFont = false;
    uint16_t pointSize = 0;
    uint16_t weight = 0;
    uint8_t italic = 0;
    uint8_t charset = 0;
    std::string face;
    std::vector<Control> controls;
};

void ReadFont(CScriptReader& r, Dialog& d, bool extended)
{
    d.hasFont = true;
    d.pointSize = r.Id16("point size");
    r.ExpectComma("font face");
    d.face = FieldText(r, "font face");
    // The remaining fields are for extended dialogs and may stop at any comma, leaving the rest as
    // they were. In a plain dialog a comma after the face stays unread, and ReadOption then
    // rejects it.
    if (!extended || !r.AcceptPunct(","))
        return;
    d.weight = r.Id16("font weight");
    if (!r.AcceptPunct(","))
        return;
    d.italic = r.Number("italic flag") != 0;
    if (r.AcceptPunct(","))
        d.charset = static_cast<uint8_t>(r.Number("character set"));
}

NameField MenuOrClassName(CScriptReader& r, const char* what)
{
    NameField f;
    if (r.Peek().kind == TokenKind::String) {
        f.text = FieldText(r, what);
        return f;
    }
    const ResourceId id = r.Name(what);
    f.ordinal = !id.IsText();
    f.id = id.id;
    f.text = id.text;
    return f;
}

// Statements between the header and BEGIN; false at BEGIN.
bool ReadOption(CScriptReader& r, Dialog& d, bool extended)
{
    // Statements may come in any order, and a repeated one overwrites the fields it gives.
    if (r.AcceptWord("STYLE")) {
        const ExprValue v = r.Style("style");
        d.style = v.value & ~v.cleared;
    } else if (r.AcceptWord("EXSTYLE")) {
        const ExprValue v = r.Style("extended style");
        d.exStyle = v.value & ~v.cleared;
    } else if (r.AcceptWord("CAPTION")) {
        // A caption has no ordinal form, so it may begin with the 0xFF bytes that FieldText
        // refuses.
        d.caption = r.ZeroFreeText("caption");
        d.hasCaption = true;
    } else if (r.AcceptWord("FONT")) {
        ReadFont(r, d, extended);
    } else if (r.AcceptWord("CLASS")) {
        d.cls = MenuOrClassName(r, "dialog class");
    } else if (r.AcceptWord("MENU")) {
        d.menu = MenuOrClassName(r, "menu name");
    } else if (r.AcceptWord("LANGUAGE")) {
        // Read only to step over them; they do not reach the template.
        r.Number("language");
        r.ExpectComma("sublanguage");
        r.Number("sublanguage");
    } else if (r.AcceptWord("CHARACTERISTICS") || r.AcceptWord("VERSION")) {
        r.Number("value");
    } else if (r.AtBegin()) {
        return false;
    } else {
        r.Fail(r.Peek(), "dialog statement or BEGIN expected");
    }
    return true;
}

void ReadControls(CScriptReader& r, Dialog& d, bool extended)
{
    r.ExpectBegin("the dialog");
    while (!r.AtEnd()) {
        // Kept from before the statement is consumed, so that errors point at its keyword.
        const Token at = r.Peek();
        const ControlKind* kind = nullptr;
        for (const ControlKind& k : kKinds) {
            if (at.IsWord(k.keyword))
                kind = &k;
        }
        // `kind` is dereferenced below, so this relies on Fail not returning.
        if (!kind)
            r.Fail(at, "control statement expected, found '" + at.text + "'");
        r.Next();
        d.controls.push_back(ReadControl(r, *kind, extended));
        // The template's count field has 16 bits, so 65535 controls are the most it can hold.
        if (d.controls.size() > 0xFFFF)
            r.Fail(at, "too many controls");
    }
    r.Next();
}

void WriteDialog(CByteWriter& w, const Dialog& d, bool extended)
{
    if (extended) {
        // Version 1 and the 0xFFFF signature mark an extended template; a plain one has its style
        // in these four bytes.
        w.U16(1);
        w.U16(0xFFFF);
        w.U32(d.helpId);
        w.U32(d.exStyle);
        w.U32(d.style);
    } else {
        w.U32(d.style);
        w.U32(d.exStyle);
    }
    w.U16(static_cast<uint16_t>(d.controls.size()));
    for (int16_t v : { d.x, d.y, d.cx, d.cy })
        w.U16(static_cast<uint16_t>(v));
    WriteName(w, d.menu);
    WriteName(w, d.cls);
    w.Sz(d.caption);
    // CompileDialog has already made this flag agree with hasFont, so the block is present exactly
    // when the flag says so.
    if (d.style & kSetFont) {
        w.U16(d.pointSize);
        if (extended) {
            w.U16(d.weight);
            w.U8(d.italic);
            w.U8(d.charset);
        }
        w.Sz(d.face);
    }
    for (const Control& c : d.controls)
        WriteControl(w, c, extended);
}

} // namespace

std::vector<uint8_t> CompileDialog(CScriptReader& r, bool extended)
{
    Dialog d;
    r.SkipMemoryOptions();
    d.x = r.Coordinate("x");
    r.ExpectComma("y");
    d.y = r.Coordinate("y");
    r.ExpectComma("width");
    d.cx = r.Coordinate("width");
    r.ExpectComma("height");
    d.cy = r.Coordinate("height");
    if (extended && r.AcceptPunct(","))
        d.helpId = r.Number("help id");
    while (ReadOption(r, d, extended)) { }
    // Done after all options, so it does not matter where STYLE stood. With CAPTION and FONT but
    // no STYLE the result is 0x80880000 | 0x00C00000 | 0x40 = 0x80C80040.
    if (d.hasCaption)
        d.style |= kCaption;
    if (d.hasFont)
        d.style |= kSetFont;
    else
        d.style &= ~kSetFont; // a font flag without a font would make readers misparse
    ReadControls(r, d, extended);
    CByteWriter w;
    WriteDialog(w, d, extended);
    return std::move(w.Data());
}

} // namespace rc
