#pragma once

// What the layer and colour settings files share: their line and token rules, and whole-file
// reading and writing. A file is written to a temporary file beside it and renamed over the
// old one, so a failed save never leaves a half-written file or spoils the one it would have
// replaced. Reading takes what it can from anything: text, a binary file, a directory.

#include <cstdint>
#include <string>
#include <string_view>

class CSettingsFileText {
public:
    // The longest part of a line that is read; the rest of a longer line is passed over, so
    // the end of a long name can never be taken for an entry.
    static constexpr size_t kLineLength = 126;
    // Beyond this a file is not read further: no settings file comes near it.
    static constexpr size_t kMaxFileSize = 16u << 20;

    explicit CSettingsFileText(std::string_view text)
        : m_rest(text)
    {
    }

    // The next line's first two tokens, which any run of commas and spaces separates. False at
    // the end of the text or at a line without two tokens, where reading stops.
    bool NextEntry(std::string_view& first, std::string_view& second);

    // Leading white space, an optional sign, then decimal digits; no digits give 0. A number
    // too large for an int is clamped, which puts it outside every class index.
    static int DecimalValue(std::string_view token);
    // Leading white space, then hexadecimal digits up to the first other character (no prefix
    // is understood); no digits give 0. Only the low 24 bits are kept.
    static uint32_t HexColour(std::string_view token);
    // True if the tokens are equal ignoring ASCII case.
    static bool SameWord(std::string_view token, std::string_view word);
    // A name as it may stand in a comment: a line break in it would start a line of its own.
    static std::string CommentSafe(std::string_view name);

    // The file's bytes, at most kMaxFileSize of them; empty and false if it is no regular file
    // or cannot be opened.
    static bool ReadFile(const char* path, std::string& text);
    // Writes the whole text or nothing: false when the folder cannot take the file, the disk is
    // full or the rename fails, and then an existing file of that name is as it was.
    static bool WriteFile(const char* path, std::string_view text);

private:
    std::string_view m_rest;
};
