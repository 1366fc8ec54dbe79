/*
 * Compiles a menu statement into a menu template in one pass, writing items as they are read.
 * ReadItems calls itself for each popup, so a popup's items directly follow its text, and the last
 * item of every level is marked with kEnd instead of a count being stored.
 */
#include "CByteWriter.h"
#include "Compilers.h"

namespace rc {

namespace {

constexpr int kMaxDepth = 16;
constexpr uint16_t kGrayed = 0x0001;
constexpr uint16_t kInactive = 0x0002;
constexpr uint16_t kChecked = 0x0008;
constexpr uint16_t kPopup = 0x0010;
constexpr uint16_t kMenuBarBreak = 0x0020;
constexpr uint16_t kMenuBreak = 0x0040;
constexpr uint16_t kEnd = 0x0080;
constexpr uint16_t kHelp = 0x4000;

constexpr struct {
    const char* word;
    uint16_t flag;
} kOptions[] = { { "GRAYED", kGrayed }, { "INACTIVE", kInactive }, { "CHECKED", kChecked },
    { "MENUBARBREAK", kMenuBarBreak }, { "MENUBREAK", kMenuBreak }, { "HELP", kHelp } };

// Options follow an item, each after a comma or just a space.
uint16_t ReadOptions(CScriptReader& r)
{
    // One pass can take several words, so commas are optional, but a comma must be followed by an
    // option. For ", GRAYED, CHECKED" two passes give 0x0001 | 0x0008 = 0x0009 and a third finds
    // nothing and returns.
    uint16_t flags = 0;
    while (true) {
        const bool comma = r.AcceptPunct(",");
        bool found = false;
        for (const auto& o : kOptions) {
            if (r.AcceptWord(o.word)) {
                flags |= o.flag;
                found = true;
            }
        }
        if (!found) {
            if (comma)
                r.Fail(r.Peek(), "menu item option expected");
            return flags;
        }
    }
}

void ReadItems(CScriptReader& r, CByteWriter& w, int depth)
{
    // The menu bar is depth 0, so popups may nest 16 deep.
    if (depth > kMaxDepth)
        r.Fail(r.Peek(), "menus nested too deeply");
    r.ExpectBegin("the menu");
    // An empty level would have no item to carry kEnd.
    if (r.AtEnd())
        r.Fail(r.Peek(), "a menu needs at least one item");
    while (!r.AtEnd()) {
        const Token at = r.Peek();
        // The flags word is patched with kEnd when this turns out to be the last item.
        const size_t flagsAt = w.Size();
        if (r.AcceptWord("POPUP")) {
            const std::string text = r.ZeroFreeText("popup text");
            const uint16_t flags = ReadOptions(r) | kPopup;
            w.U16(flags);
            w.Sz(text);
            ReadItems(r, w, depth + 1);
        } else if (r.AcceptWord("MENUITEM")) {
            if (r.AcceptWord("SEPARATOR")) {
                w.U16(0);
                w.U16(0);
                w.Sz("");
            } else {
                const std::string text = r.ZeroFreeText("menu item text");
                r.ExpectComma("the command id");
                const uint16_t id = r.Id16("command id");
                // The options come after the id in the script but before it in the template, so
                // the id is held back.
                w.U16(ReadOptions(r));
                w.U16(id);
                w.Sz(text);
            }
        } else {
            r.Fail(at, "MENUITEM or POPUP expected, found '" + at.text + "'");
        }
        // For a popup this runs after its children are written, hence the saved offset. kEnd fits
        // in the word's low byte, which comes first: a last popup goes from 0x0010 to 0x0090.
        if (r.AtEnd())
            w.Data()[flagsAt] |= kEnd;
    }
    r.Next();
}

} // namespace

std::vector<uint8_t> CompileMenu(CScriptReader& r)
{
    r.SkipMemoryOptions();
    CByteWriter w;
    w.U16(0); // version
    w.U16(0); // header size
    ReadItems(r, w, 0);
    return std::move(w.Data());
}

} // namespace rc
