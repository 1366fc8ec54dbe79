#pragma once

// What the file dialog shows of the file system: one folder's subfolders and the files that
// match the chosen type, the way up (".."), and the places a user starts from (home, the
// atlas's own data folders, the root and mounted media), which stand where drives would.
// Names are kept as the file system's bytes, so a file is always opened by its true name;
// what the screen shows is their Windows-1252 form.

#include "framework/CString.h"

#include <string>
#include <string_view>
#include <vector>

class CFolderListing {
public:
    struct Entry {
        std::string name; // the bytes of the name in its folder
        CString display; // the name as the screen shows it
        bool folder = false;
    };
    struct Place {
        CString label;
        std::string path;
    };
    struct FileType {
        CString label; // "Layer Settings (*.aql)"
        std::string patterns; // "*.aql", or several separated by ';'
    };

    // Files shown from now on, as one or more patterns separated by ';'. "*.*" is every file.
    void SetPatterns(std::string_view patterns);
    // Reads a folder; false, with the listing as it was, when it cannot be read.
    bool Open(const std::string& folder);
    const std::string& GetFolder() const { return m_folder; }
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    const Entry& At(int index) const { return m_entries.at(static_cast<size_t>(index)); }
    // The path of an entry; ".." gives the folder above.
    std::string PathOf(int index) const;
    // The entry of that name in the listing, -1 if none.
    int Find(std::string_view name) const;

    // Case-insensitive match of '*' and '?' wildcards, as file types are matched.
    static bool Matches(std::string_view name, std::string_view pattern);
    // UTF-8 names in Windows-1252; a character the code page lacks, or a byte that is not
    // UTF-8, shows as '?'.
    static CString DisplayName(std::string_view bytes);
    // The label and pattern pairs of a filter "Label|patterns|Label|patterns||".
    static std::vector<FileType> ParseFilter(const char* filter);
    // The folder above `folder` ("/" stays "/").
    static std::string Parent(const std::string& folder);
    // Home, the given data folders, the root, and mounted media, each once and only if it is
    // a folder.
    static std::vector<Place> Places(const std::vector<std::string>& dataFolders);

private:
    bool Shows(const std::string& name) const;

    std::string m_folder;
    std::vector<std::string> m_patterns { "*.*" };
    std::vector<Entry> m_entries;
};
