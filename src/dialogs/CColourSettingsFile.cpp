/*
 * Converts between the dialog's colours and the text of a settings file. Save composes the whole
 * text before writing it, and Load reads the whole file before parsing it, so a failed read leaves
 * the caller's colours alone. CSettingsFileText does the splitting, number parsing and file
 * access.
 */
#include "dialogs/CColourSettingsFile.h"

#include "dialogs/CSettingsFileText.h"

#include <cstdio>
#include <vector>

namespace {

void AppendLine(std::string& text, int number, COLORREF colour, const CString& name)
{
    const std::string safe = CSettingsFileText::CommentSafe(LPCSTR(name));
    // Apart from the name, a line needs at most 34 bytes: 11 for the number, 12 for the two
    // colours, 9 for separators, then newline and terminator. The 64 spare bytes therefore rule
    // out truncation, and n is the full length.
    std::vector<char> line(safe.size() + 64);
    // The mask drops the palette flag: 0x02e5b272 is written as e5b272.
    const int n = std::snprintf(line.data(), line.size(), "%2d, %06lx, %06lx, // %s\n", number,
        static_cast<unsigned long>(colour & 0xffffffu), 0ul, safe.c_str());
    text.append(line.data(), static_cast<size_t>(n));
}

} // namespace

std::string CColourSettingsFile::Compose(
    const CDWordArray& colours, COLORREF sea, const CString& seaName, const NameOf& nameOf)
{
    std::string text;
    AppendLine(text, kSea, sea, seaName);
    for (int i = 0; i < colours.GetSize(); ++i)
        AppendLine(text, i, colours.GetAt(i), nameOf(i));
    return text;
}

void CColourSettingsFile::Read(std::string_view text, CDWordArray& colours, COLORREF& sea)
{
    CSettingsFileText lines(text);
    std::string_view number, value;
    while (lines.NextEntry(number, value)) {
        const int cls = CSettingsFileText::DecimalValue(number);
        const COLORREF colour = 0x02000000u | CSettingsFileText::HexColour(value);
        // Class numbers outside the array are skipped, and classes the text leaves out keep their
        // colours. If a number occurs twice, the later line wins.
        if (cls == kSea)
            sea = colour;
        else if (cls >= 0 && cls < colours.GetSize())
            colours.SetAt(cls, colour);
    }
}

bool CColourSettingsFile::Save(const char* path, const CDWordArray& colours, COLORREF sea,
    const CString& seaName, const NameOf& nameOf)
{
    return CSettingsFileText::WriteFile(path, Compose(colours, sea, seaName, nameOf));
}

bool CColourSettingsFile::Load(const char* path, CDWordArray& colours, COLORREF& sea)
{
    std::string text;
    if (!CSettingsFileText::ReadFile(path, text))
        return false;
    Read(text, colours, sea);
    return true;
}
