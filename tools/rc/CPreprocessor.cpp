/*
 * Delivers the script as a stream of tokens with directives carried out, skipped branches dropped
 * and macros replaced. Next and Peek draw on Produce, which expands names; Produce draws on Raw,
 * which drains the innermost macro body first, then the innermost open file, and gives lines
 * starting with # to Directive. Three stacks hold the state: open files, running expansions and
 * open conditionals. An #if line is expanded separately, by ExpandLine, as a finished token list.
 * Open has to come first, since it makes the script entry 0 of the file list.
 */
#include "CPreprocessor.h"

#include "CExpressionParser.h"
#include "ScriptError.h"
#include "Symbols.h"

#include <algorithm>
#include <filesystem>

namespace rc {

namespace {

// The script counts as one level, so fifteen headers can be open inside it at once.
constexpr size_t kMaxIncludeDepth = 16;
// In all, so that a header including itself twice per level cannot take for ever.
constexpr size_t kMaxIncludes = 1024;
constexpr size_t kMaxExpansionDepth = 64;
// Counts body tokens over the whole script: the total is never reset, and both Expand and
// ExpandLine add to it.
constexpr size_t kMaxExpandedTokens = 1u << 20;

std::string Normalised(const std::string& name)
{
    std::string s = name;
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

std::string FolderOf(const std::string& path)
{
    return std::filesystem::path(path).parent_path().string();
}

std::string Joined(const std::string& folder, const std::string& name)
{
    // A path without a folder, such as app.rc, has an empty parent, so names beside it are tried
    // as they stand.
    if (folder.empty() || std::filesystem::path(name).is_absolute())
        return name;
    return (std::filesystem::path(folder) / name).string();
}

} // namespace

CPreprocessor::CPreprocessor(CFileReader& reader, std::vector<std::string> searchDirs)
    : m_reader(reader)
    , m_searchDirs(std::move(searchDirs))
{
    // Predefined constants become ordinary macros with a one-number body, so #ifdef sees them and
    // a script can redefine or #undef them.
    for (const Symbol& s : BuiltinSymbols()) {
        Token t;
        t.kind = TokenKind::Number;
        t.text = std::to_string(s.value);
        t.value = s.value;
        m_macros[s.name].body.push_back(t);
    }
}

// The index returned is what tokens carry in `file`. Entries are never removed, so errors can
// still name a header that has been closed.
int CPreprocessor::AddFile(const std::string& path)
{
    m_files.push_back(path);
    return static_cast<int>(m_files.size()) - 1;
}

void CPreprocessor::Open(const std::string& path)
{
    std::string text;
    if (!m_reader.Read(path, text))
        throw ScriptError { -1, 0, "cannot read " + path };
    PushSource(path, std::move(text));
}

void CPreprocessor::PushSource(const std::string& path, std::string text)
{
    const int file = AddFile(path);
    Source s;
    s.text = std::make_unique<std::string>(std::move(text));
    // The lexers share the address of one code page, so a change made in a header stays in force
    // after the header ends.
    s.lexer = std::make_unique<CLexer>(*s.text, file, &m_codePage);
    s.conditionalsAtStart = m_conditionals.size();
    m_sources.push_back(std::move(s));
}

// Reading is the test for existence: the first candidate that can be read wins, and that read
// fills `contents`. A negative fromFile leaves out the folder of the naming file.
std::string CPreprocessor::FindFile(const std::string& name, int fromFile, std::string& contents)
{
    const std::string n = Normalised(name);
    std::vector<std::string> folders;
    if (fromFile >= 0 && fromFile < static_cast<int>(m_files.size()))
        folders.push_back(FolderOf(m_files[fromFile]));
    if (!m_files.empty())
        folders.push_back(FolderOf(m_files[0]));
    folders.insert(folders.end(), m_searchDirs.begin(), m_searchDirs.end());
    for (const std::string& folder : folders) {
        const std::string candidate = Joined(folder, n);
        if (m_reader.Read(candidate, contents))
            return candidate;
    }
    return {};
}

Token CPreprocessor::Next()
{
    if (m_peeked) {
        m_peeked = false;
        return std::move(m_peek);
    }
    return Produce();
}

// Producing a token also carries out the directives before it, so a peek can open files or change
// macros. The reference is to a single slot that a later Peek refills, so copy the token to keep
// it.
const Token& CPreprocessor::Peek()
{
    if (!m_peeked) {
        m_peek = Produce();
        m_peeked = true;
    }
    return m_peek;
}

bool CPreprocessor::Expanding(const std::string& name) const
{
    return std::any_of(m_expansions.begin(), m_expansions.end(),
        [&](const Expansion& e) { return e.name == name; });
}

void CPreprocessor::Expand(const Token& site, const Macro& macro)
{
    if (m_expansions.size() >= kMaxExpansionDepth)
        throw ScriptError::At(site, "macros nested too deeply");
    m_expandedTokens += macro.body.size();
    if (m_expandedTokens > kMaxExpandedTokens)
        throw ScriptError::At(site, "macro expansion too large");
    m_expansions.push_back({ macro.body, 0, site.text, site });
}

Token CPreprocessor::Produce()
{
    while (true) {
        Token t = Raw();
        if (t.kind == TokenKind::Identifier) {
            const auto it = m_macros.find(t.text);
            if (it != m_macros.end() && !Expanding(t.text)) {
                Expand(m_expansions.empty() ? t : m_expansions.front().site, it->second);
                continue;
            }
        }
        return t;
    }
}

Token CPreprocessor::Raw()
{
    while (true) {
        // Bodies are drained before a file is read, so no directive runs in the middle of an
        // expansion and a # from a macro body is not taken for one.
        if (!m_expansions.empty()) {
            Expansion& e = m_expansions.back();
            if (e.pos < e.tokens.size()) {
                Token t = e.tokens[e.pos++];
                t.file = e.site.file; // errors point at the use, not the #define
                t.line = e.site.line;
                return t;
            }
            m_expansions.pop_back();
            continue;
        }
        if (m_sources.empty()) {
            Token end;
            end.file = m_files.empty() ? -1 : 0;
            return end;
        }
        Source& source = m_sources.back();
        Token t = source.lexer->Next();
        if (t.kind == TokenKind::End) {
            // A header has to close each #if it opened. If the script had one open at the
            // #include, the mark is 1 and the header must end with just that one.
            if (m_conditionals.size() > source.conditionalsAtStart)
                throw ScriptError::At(t, "#if without #endif");
            if (m_sources.size() == 1)
                return t;
            m_sources.pop_back();
            continue;
        }
        if (t.startsLine && t.IsPunct("#")) {
            // An #include pushes onto m_sources and may move its elements, so `source` must not be
            // used after this call. The lexer passed in lives on the heap and stays put.
            Directive(*source.lexer, t);
            continue;
        }
        if (!Active())
            continue;
        if (t.kind == TokenKind::Bad)
            throw ScriptError::At(t, t.text);
        return t;
    }
}

void CPreprocessor::Directive(CLexer& lexer, const Token& hash)
{
    std::vector<Token> line;
    while (!lexer.Peek().startsLine && lexer.Peek().kind != TokenKind::End)
        line.push_back(lexer.Next());
    if (line.empty())
        return; // a lone # is a null directive
    const std::string name = line.front().text;
    line.erase(line.begin());
    // Conditionals are handled even in a skipped branch; otherwise a nested #endif there would
    // close the outer #if.
    if (name == "if" || name == "ifdef" || name == "ifndef" || name == "elif" || name == "else"
        || name == "endif") {
        HandleConditional(hash, name, line);
        return;
    }
    if (!Active())
        return;
    for (const Token& t : line) {
        if (t.kind == TokenKind::Bad && name != "error" && name != "pragma" && name != "include")
            throw ScriptError::At(t, t.text);
    }
    if (name == "include")
        Include(hash, line);
    else if (name == "define")
        Define(hash, line);
    else if (name == "undef" && !line.empty() && line[0].kind == TokenKind::Identifier)
        m_macros.erase(line[0].text);
    else if (name == "pragma")
        Pragma(line);
    else if (name == "error")
        throw ScriptError::At(hash, "#error");
    else
        throw ScriptError::At(hash, "unknown or malformed directive #" + name);
}

void CPreprocessor::Include(const Token& at, const std::vector<Token>& line)
{
    std::string name;
    bool angled = false;
    if (line.size() == 1 && line[0].kind == TokenKind::String) {
        // The raw spelling keeps backslashes as separators instead of resolving them as escapes.
        name = line[0].raw;
    } else if (line.size() >= 2 && line.front().IsPunct("<") && line.back().IsPunct(">")) {
        angled = true;
        // The lexer has split the path into tokens, so it is glued together again, without spaces.
        // A Bad token has its error message in `text`, so its spelling comes from `raw`.
        for (size_t i = 1; i + 1 < line.size(); ++i)
            name += line[i].kind == TokenKind::Bad ? line[i].raw : line[i].text;
    } else {
        throw ScriptError::At(at, "#include expects \"file\" or <file>");
    }
    if (m_sources.size() >= kMaxIncludeDepth)
        throw ScriptError::At(at, "#include nested too deeply");
    if (m_files.size() >= kMaxIncludes)
        throw ScriptError::At(at, "too many #include files");
    std::string text;
    const std::string path = FindFile(name, angled ? -1 : at.file, text);
    if (path.empty()) {
        // The platform's own headers are not needed: their constants are predefined.
        if (angled)
            return;
        throw ScriptError::At(at, "cannot find include file \"" + name + "\"");
    }
    PushSource(path, std::move(text));
}

void CPreprocessor::Define(const Token& at, const std::vector<Token>& line)
{
    if (line.empty() || line[0].kind != TokenKind::Identifier)
        throw ScriptError::At(at, "#define expects a name");
    if (line.size() > 1 && line[1].IsPunct("(") && !line[1].spaceBefore)
        throw ScriptError::At(at, "macros with parameters are not supported");
    Macro m;
    m.body.assign(line.begin() + 1, line.end());
    // Redefinition silently replaces the old body. `#define N` stores an empty one: the name
    // vanishes from statements yet counts as defined.
    m_macros[line[0].text] = std::move(m);
}

void CPreprocessor::HandleConditional(
    const Token& at, const std::string& name, const std::vector<Token>& line)
{
    if (name == "if" || name == "ifdef" || name == "ifndef") {
        const bool parent = Active();
        bool value = false;
        // Under a skipped parent the condition is not evaluated, so a broken expression there
        // raises no error; the entry is pushed only to pair with its #endif.
        if (parent && name == "if") {
            value = EvaluateIf(at, line);
        } else if (parent) {
            if (line.empty() || line[0].kind != TokenKind::Identifier)
                throw ScriptError::At(at, "#" + name + " expects a name");
            value = m_macros.count(line[0].text) == (name == "ifdef" ? 1u : 0u);
        }
        m_conditionals.push_back({ parent, parent && value, value, false });
        return;
    }
    if (m_conditionals.size() <= m_sources.back().conditionalsAtStart)
        throw ScriptError::At(at, "#" + name + " without #if");
    auto& c = m_conditionals.back();
    if (name == "endif") {
        m_conditionals.pop_back();
        return;
    }
    if (c.elseSeen)
        throw ScriptError::At(at, "#" + name + " after #else");
    if (name == "else") {
        c.elseSeen = true;
        c.active = c.parentActive && !c.taken;
        c.taken = true;
        return;
    }
    // `taken` records that a branch has been chosen. For #if 0, #elif 1, #else it is false after
    // the first and true after the second, so the #else stays off. Once it is true, EvaluateIf is
    // no longer called.
    const bool value = c.parentActive && !c.taken && EvaluateIf(at, line);
    c.active = value;
    c.taken = c.taken || value;
}

bool CPreprocessor::EvaluateIf(const Token& at, std::vector<Token> line)
{
    std::vector<Token> resolved;
    for (size_t i = 0; i < line.size(); ++i) {
        // Answered before expansion, or `defined(N)` with N as 3 would turn into defined(3). For
        // that spelling i is 0, n is 2 and i moves on to 3, the closing parenthesis.
        if (!line[i].Is(TokenKind::Identifier, "defined")) {
            resolved.push_back(line[i]);
            continue;
        }
        const bool paren = i + 1 < line.size() && line[i + 1].IsPunct("(");
        const size_t n = i + (paren ? 2 : 1);
        if (n >= line.size() || line[n].kind != TokenKind::Identifier
            || (paren && (n + 1 >= line.size() || !line[n + 1].IsPunct(")"))))
            throw ScriptError::At(at, "malformed defined()");
        Token v = line[n];
        v.kind = TokenKind::Number;
        v.value = m_macros.count(line[n].text) ? 1 : 0;
        resolved.push_back(v);
        i = n + (paren ? 1 : 0);
    }
    ExpandLine(resolved, 0);
    for (Token& t : resolved) {
        if (t.kind == TokenKind::Identifier) { // an unknown name in #if is 0, as in C
            t.kind = TokenKind::Number;
            t.value = 0;
        }
    }
    // The end token takes the position of the #, so an error raised at the end of the expression
    // has the directive's line.
    CVectorTokenStream in(std::move(resolved), at);
    CExpressionParser parser(in, false);
    const uint32_t v = parser.Parse().value;
    if (in.Peek().kind != TokenKind::End)
        throw ScriptError::At(at, "junk after #if expression");
    return v != 0;
}

// Replaces names one pass at a time and repeats while a pass replaced something. With A as B and B
// as 7, depth 0 gives B, depth 1 gives 7 and depth 2 finds no macro left.
void CPreprocessor::ExpandLine(std::vector<Token>& tokens, int depth)
{
    if (depth > static_cast<int>(kMaxExpansionDepth))
        throw ScriptError::At(tokens.empty() ? Token {} : tokens[0], "macros nested too deeply");
    std::vector<Token> out;
    bool expanded = false;
    for (const Token& t : tokens) {
        const auto it = t.kind == TokenKind::Identifier ? m_macros.find(t.text) : m_macros.end();
        if (it == m_macros.end()) {
            out.push_back(t);
            continue;
        }
        m_expandedTokens += it->second.body.size();
        if (m_expandedTokens > kMaxExpandedTokens)
            throw ScriptError::At(t, "macro expansion too large");
        for (Token b : it->second.body) {
            b.file = t.file;
            b.line = t.line;
            // A name that expands to itself stays a name, as in C.
            if (b.kind == TokenKind::Identifier && b.text == t.text)
                b.kind = TokenKind::Number;
            out.push_back(b);
        }
        expanded = true;
    }
    tokens = std::move(out);
    if (expanded)
        ExpandLine(tokens, depth + 1);
}

void CPreprocessor::Pragma(const std::vector<Token>& line)
{
    if (line.size() == 4 && line[0].Is(TokenKind::Identifier, "code_page") && line[1].IsPunct("(")
        && line[3].IsPunct(")")) {
        if (line[2].kind == TokenKind::Number
            && (line[2].value == 1252 || line[2].value == 65001)) {
            m_codePage = static_cast<int>(line[2].value);
            return;
        }
        throw ScriptError::At(line[2], "code pages 1252 and 65001 are supported");
    }
    // Other pragmas are for other tools.
}

} // namespace rc
