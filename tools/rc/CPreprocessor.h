#pragma once

#include "CFileReader.h"
#include "CLexer.h"
#include "CTokenStream.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace rc {

// The C preprocessor subset resource scripts and their id headers use: #include, object-like
// #define and #undef, #if/#ifdef/#ifndef/#elif/#else/#endif, #error and #pragma code_page.
// The platform's constants are predefined. Expansion and inclusion are bounded, so a hostile
// script ends in an error instead of exhausting memory or the stack.
class CPreprocessor final : public CTokenStream {
public:
    CPreprocessor(CFileReader& reader, std::vector<std::string> searchDirs);

    // Starts on the script; throws ScriptError when it cannot be read.
    void Open(const std::string& path);

    Token Next() override;
    const Token& Peek() override;

    // Finds a file a statement names: beside the file `fromFile` of the statement, beside the
    // script, then in the search folders. Empty when none can be read.
    std::string FindFile(const std::string& name, int fromFile, std::string& contents);

    const std::vector<std::string>& Files() const { return m_files; }

private:
    struct Macro {
        std::vector<Token> body;
    };
    struct Expansion {
        std::vector<Token> tokens;
        size_t pos = 0;
        std::string name;
        Token site;
    };
    struct Conditional {
        bool parentActive;
        bool active;
        bool taken;
        bool elseSeen;
    };
    struct Source {
        std::unique_ptr<std::string> text; // the lexer views it, so it must not move
        std::unique_ptr<CLexer> lexer;
        size_t conditionalsAtStart {};
    };

    Token Produce();
    Token Raw();
    bool Expanding(const std::string& name) const;
    void Expand(const Token& site, const Macro& macro);
    void ExpandLine(std::vector<Token>& tokens, int depth);
    bool Active() const { return m_conditionals.empty() || m_conditionals.back().active; }

    void Directive(CLexer& lexer, const Token& hash);
    void Include(const Token& at, const std::vector<Token>& line);
    void Define(const Token& at, const std::vector<Token>& line);
    void HandleConditional(
        const Token& at, const std::string& name, const std::vector<Token>& line);
    bool EvaluateIf(const Token& at, std::vector<Token> line);
    void Pragma(const std::vector<Token>& line);
    void PushSource(const std::string& path, std::string text);
    int AddFile(const std::string& path);

    CFileReader& m_reader;
    std::vector<std::string> m_searchDirs;
    std::vector<std::string> m_files;
    std::unordered_map<std::string, Macro> m_macros;
    std::vector<Source> m_sources;
    std::vector<Expansion> m_expansions;
    std::vector<Conditional> m_conditionals;
    size_t m_expandedTokens = 0;
    int m_codePage = 1252;
    bool m_peeked = false;
    Token m_peek;
};

} // namespace rc
