/*
 * Turns the token stream into a list of finished resources. Parse runs Statement until the tokens
 * end: a resource statement gives a name and a type word, and the matching compiler or
 * FileResource supplies the bytes that Add stores. Strings take another path: they are gathered by
 * id in m_strings and packed only at the end, because one block may draw on several string tables.
 * Parse moves the list out, so a parser serves one script.
 */
#include "CScriptParser.h"

#include "CByteWriter.h"
#include "Compilers.h"
#include "ScriptError.h"

namespace rc {

std::vector<Resource> CScriptParser::Parse()
{
    while (m_reader.Peek().kind != TokenKind::End)
        Statement();
    AddStringBlocks();
    return std::move(m_resources);
}

void CScriptParser::Statement()
{
    CScriptReader& r = m_reader;
    if (r.AcceptWord("STRINGTABLE")) {
        StringTable();
        return;
    }
    if (r.AcceptWord("LANGUAGE")) {
        // Both numbers are parsed and dropped, as they are in StringTable.
        r.Number("language");
        r.ExpectComma("sublanguage");
        r.Number("sublanguage");
        return;
    }
    const Token at = r.Peek();
    Resource res;
    res.name = r.Name("resource name");
    const Token type = r.Next();
    if (type.IsWord("BITMAP") || type.IsWord("CURSOR") || type.IsWord("ICON")) {
        res.type.id = type.IsWord("BITMAP") ? types::kBitmap
            : type.IsWord("CURSOR")         ? types::kCursor
                                            : types::kIcon;
        res.data = FileResource(res.type.id);
    } else if (type.IsWord("MENU")) {
        res.type.id = types::kMenu;
        res.data = CompileMenu(r);
    } else if (type.IsWord("ACCELERATORS")) {
        res.type.id = types::kAccelerator;
        res.data = CompileAccelerators(r);
    } else if (type.IsWord("DIALOG") || type.IsWord("DIALOGEX")) {
        res.type.id = types::kDialog;
        // Both forms share one type, so a DIALOG and a DIALOGEX of the same name clash in Add.
        res.data = CompileDialog(r, type.IsWord("DIALOGEX"));
    } else {
        r.Fail(type, "unknown resource type '" + type.text + "' for " + res.name.Describe());
    }
    Add(at, std::move(res));
}

std::vector<uint8_t> CScriptParser::FileResource(uint16_t type)
{
    m_reader.SkipMemoryOptions();
    const Token fileToken = m_reader.Peek();
    const std::string name = m_reader.FileName("file name");
    std::string contents;
    // The index comes from the file name's own token, so a statement in a header finds files
    // beside that header.
    if (m_source.FindFile(name, fileToken.file, contents).empty())
        m_reader.Fail(fileToken, "cannot find \"" + name + "\"");
    std::string why;
    std::vector<uint8_t> data;
    if (type == types::kBitmap) {
        if (!PackBitmap(contents, data, why))
            m_reader.Fail(fileToken, name + ": " + why);
        return data;
    }
    if (!CheckIconFile(contents, type == types::kCursor ? 2 : 1, why))
        m_reader.Fail(fileToken, name + ": " + why);
    return { contents.begin(), contents.end() };
}

void CScriptParser::StringTable()
{
    CScriptReader& r = m_reader;
    r.SkipMemoryOptions();
    while (r.Peek().IsWord("LANGUAGE") || r.Peek().IsWord("CHARACTERISTICS")
        || r.Peek().IsWord("VERSION")) {
        const bool language = r.Next().IsWord("LANGUAGE");
        r.Number("value");
        if (language) {
            r.ExpectComma("sublanguage");
            r.Number("sublanguage");
        }
    }
    r.ExpectBegin("the string table");
    while (!r.AtEnd()) {
        const Token at = r.Peek();
        const uint16_t id = r.Id16("string id");
        r.AcceptPunct(",");
        std::string text = r.Text("string");
        // AddStringBlocks writes the length as a 16-bit word, so the count of a longer text would
        // be cut there.
        if (text.size() > 0xFFFF)
            r.Fail(at, "string " + std::to_string(id) + " is longer than 65535 bytes");
        // m_strings spans all tables, so an id repeated in a later table fails too.
        if (!m_strings.emplace(id, std::move(text)).second)
            r.Fail(at, "string " + std::to_string(id) + " is defined twice");
    }
    r.Next();
}

void CScriptParser::Add(const Token& at, Resource r)
{
    // Unquoted and quoted names arrive upper-cased, so `logo` and `LOGO` clash.
    if (!m_keys.emplace(r.type.Describe(), r.name.Describe()).second)
        m_reader.Fail(at, "resource " + r.name.Describe() + " of this type is defined twice");
    m_resources.push_back(std::move(r));
}

// Strings live in blocks of sixteen: block n + 1 holds ids 16n to 16n + 15, each a length word
// and that many bytes, with empty entries for ids the script does not define.
void CScriptParser::AddStringBlocks()
{
    auto it = m_strings.begin();
    while (it != m_strings.end()) {
        // Id 35 falls in block 2: the loop writes ids 32 to 47 and the resource gets id 3. The
        // highest id, 65535, gives block 4095, so neither cast below overflows.
        const uint32_t block = it->first / 16u;
        CByteWriter w;
        for (uint32_t i = 0; i < 16; ++i) {
            const auto s = m_strings.find(static_cast<uint16_t>(block * 16 + i));
            const std::string text = s == m_strings.end() ? std::string() : s->second;
            w.U16(static_cast<uint16_t>(text.size()));
            w.Bytes(text);
        }
        Resource r;
        r.type.id = types::kString;
        r.name.id = static_cast<uint16_t>(block + 1);
        r.data = std::move(w.Data());
        m_resources.push_back(std::move(r));
        // The map is sorted, so skipping this block's ids lands on the next block that has
        // strings; a block without strings is not written.
        while (it != m_strings.end() && it->first / 16u == block)
            ++it;
    }
}

} // namespace rc
