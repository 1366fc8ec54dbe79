#pragma once

// The text of one profile file: "[section]" lines and "key=value" lines, with everything else
// (comments, blank lines, the file's own spelling and line endings) kept as it was, so that a
// program write changes the one line it names and nothing else.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CProfileFile {
public:
    // Any bytes are accepted; lines that are neither a section header nor a key are kept and
    // ignored. Never fails.
    static CProfileFile Parse(std::string_view text);
    // The file a profile function's `fileName` names (a bare name lives in the Windows
    // directory); a missing or unreadable file reads as empty.
    static CProfileFile Load(const char* fileName);

    // The value of `key` in `section` (both without regard to letter case; the first of
    // duplicates wins), blanks around it removed and one pair of matching quotes stripped.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    // Section names, and the key names of one section, in file order without duplicates.
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(std::string_view section) const;
    // "key=value" lines of a section as written (blanks around the key removed).
    std::vector<std::string> SectionLines(std::string_view section) const;

    void Set(std::string_view section, std::string_view key, std::string_view value);
    void RemoveKey(std::string_view section, std::string_view key);
    void RemoveSection(std::string_view section);
    // One of the three as a profile write names it: no key removes the section, no value the key.
    void Write(std::string_view section, const char* key, const char* value);

    std::string Serialize() const;
    // Replaces that file with this text in one step, so that a crash at any moment leaves the
    // old file or the new one. A link is written through to the file it names; a read-only
    // file, a folder or a device at the path is left as it is; temporary files that a killed
    // save left beside the file go. False when the file was not replaced, with the reason on
    // stderr.
    [[nodiscard]] bool Save(const char* fileName) const;

private:
    struct Line {
        std::string text; // the line without its end
        std::string section; // for a header: its name; else empty
        std::string key; // for a key line: its name, blanks removed; else empty
        bool header = false;
    };

    // Index of the header of `section`, or npos; and the index one past its last line.
    size_t FindHeader(std::string_view section) const;
    size_t SectionEnd(size_t header) const;
    size_t FindKey(size_t header, std::string_view key) const;

    std::vector<Line> m_lines;
    std::string m_eol = "\n";
    bool m_finalEol = true;
};

} // namespace platform
