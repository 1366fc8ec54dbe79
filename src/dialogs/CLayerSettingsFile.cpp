/*
 * Turns a list of class visibilities into text lines and back; Save and Load add the file access
 * of CSettingsFileText, and Load touches the list only once ReadFile has succeeded.
 */
#include "dialogs/CLayerSettingsFile.h"

#include "dialogs/CSettingsFileText.h"

#include <cstdio>
#include <vector>

std::string CLayerSettingsFile::Compose(const CWordArray& visible, const NameOf& nameOf)
{
    std::string text;
    for (int i = 0; i < visible.GetSize(); ++i) {
        const std::string name = CSettingsFileText::CommentSafe(LPCSTR(nameOf(i)));
        // Besides the name, a line needs at most 26 bytes with its terminator, so the 64 extra
        // leave room for any index.
        std::vector<char> line(name.size() + 64);
        const int n = std::snprintf(line.data(), line.size(), "%u, %s, // %s\n",
            static_cast<unsigned>(i), visible.GetAt(i) ? "Visible" : "Hidden", name.c_str());
        text.append(line.data(), static_cast<size_t>(n));
    }
    return text;
}

void CLayerSettingsFile::Read(std::string_view text, CWordArray& visible)
{
    CSettingsFileText lines(text);
    std::string_view index, state;
    while (lines.NextEntry(index, state)) {
        const int cls = CSettingsFileText::DecimalValue(index);
        // An index outside the list is passed over: with 5 classes "3, Hidden" clears entry 3 and
        // "7, Hidden" does nothing.
        if (cls >= 0 && cls < visible.GetSize())
            visible.SetAt(cls, CSettingsFileText::SameWord(state, "Visible") ? 1 : 0);
    }
}

bool CLayerSettingsFile::Save(const char* path, const CWordArray& visible, const NameOf& nameOf)
{
    return CSettingsFileText::WriteFile(path, Compose(visible, nameOf));
}

bool CLayerSettingsFile::Load(const char* path, CWordArray& visible)
{
    std::string text;
    if (!CSettingsFileText::ReadFile(path, text))
        return false;
    Read(text, visible);
    return true;
}
