/*
 * Finds and opens the font file that best suits a request and keeps the results in three caches.
 * Resolve looks for a finished instance first; failing that, Match asks fontconfig for a file,
 * OpenFace opens it with FreeType, and a CFontInstance is built on the face. Faces stay open until
 * the library is destroyed, while matches and instances are dropped whenever an application font
 * is added or removed. Instances refer to faces, so they must be destroyed first.
 */
#include "platform/gdi/text/CFontLibrary.h"

#include "platform/system/AsciiCase.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_DRIVER_H
#include <algorithm>
#include <cstring>
#include <fontconfig/fontconfig.h>

namespace platform::gdi::text {

namespace {

// Faces the program names that no installed font carries under that name.
const char* Family(const LOGFONT& request)
{
    const char* name = request.lfFaceName;
    // The low two bits of lfPitchAndFamily hold the pitch, which picks the generic family when the
    // request gives no usable name.
    if (name[0] == '\0' || strcasecmp(name, "System") == 0)
        return (request.lfPitchAndFamily & 3) == FIXED_PITCH ? "monospace" : "sans-serif";
    return name;
}

// Weight is reduced to the same bold threshold that CFontInstance uses, so 400 and 500 share an
// instance. A hinted, antialiased "Arial" of height -13 with no styles and default pitch gives
// "arial|-13|0|0|0|0|0|1|0".
std::string Key(const LOGFONT& r, bool hinted)
{
    std::string key = platform::system::LowerAscii(Family(r));
    key += '|' + std::to_string(r.lfHeight) + '|' + std::to_string(r.lfWeight >= FW_SEMIBOLD) + '|'
        + std::to_string(r.lfItalic != 0) + '|' + std::to_string(r.lfUnderline != 0) + '|'
        + std::to_string(r.lfStrikeOut != 0) + '|'
        + std::to_string(r.lfQuality == NONANTIALIASED_QUALITY) + '|' + std::to_string(hinted) + '|'
        + std::to_string(r.lfPitchAndFamily & 3);
    return key;
}

} // namespace

CFontLibrary& CFontLibrary::Instance()
{
    static CFontLibrary library;
    return library;
}

CFontLibrary::CFontLibrary()
{
    FT_Library library = nullptr;
    // m_library stays null on failure; OpenFace and AddFile test for that, so Resolve then returns
    // null and AddFile returns 0.
    if (FT_Init_FreeType(&library) != 0)
        return;
    // Pixels must not depend on FREETYPE_PROPERTIES in the environment: pin the interpreter.
    FT_UInt interpreter = TT_INTERPRETER_VERSION_40;
    FT_Property_Set(library, "truetype", "interpreter-version", &interpreter);
    m_library = library;
    FcInit();
}

CFontLibrary::~CFontLibrary()
{
    // The order matters: instances free their sizes on faces that are still open, and faces are
    // closed while the FreeType library still exists.
    m_instances.clear();
    for (auto& [key, face] : m_faces)
        FT_Done_Face(static_cast<FT_Face>(face->face));
    m_faces.clear();
    if (m_library)
        FT_Done_FreeType(static_cast<FT_Library>(m_library));
    FcFini();
}

FaceRecord* CFontLibrary::OpenFace(const std::string& file, int index)
{
    // The index is part of the key because one collection file can hold several faces.
    const std::string key = file + '#' + std::to_string(index);
    if (auto it = m_faces.find(key); it != m_faces.end())
        return it->second.get();
    FT_Face face = nullptr;
    if (!m_library
        || FT_New_Face(static_cast<FT_Library>(m_library), file.c_str(), index, &face) != 0)
        return nullptr;
    auto record = std::make_unique<FaceRecord>();
    record->file = file;
    record->index = index;
    record->face = face;
    // FT_New_Face creates this size itself; it is recorded now, before an instance activates one
    // of its own and face->size changes.
    record->sharedSize = face->size;
    record->bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    record->italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    // A symbol charmap takes precedence over a Unicode one, and the flag tells CFontInstance to
    // look codes up without converting them from the code page.
    for (int i = 0; i < face->num_charmaps; ++i)
        if (face->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL) {
            FT_Set_Charmap(face, face->charmaps[i]);
            record->symbol = true;
        }
    if (!record->symbol)
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    // The record lives behind a unique_ptr, so its address holds while the map grows; m_matches
    // and the instances rely on that.
    return m_faces.emplace(key, std::move(record)).first->second.get();
}

FaceRecord* CFontLibrary::Match(const LOGFONT& request)
{
    const std::string key = std::string(Family(request)) + '|'
        + std::to_string(request.lfWeight >= FW_SEMIBOLD) + '|'
        + std::to_string(request.lfItalic != 0);
    if (auto it = m_matches.find(key); it != m_matches.end())
        return it->second;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Family(request)));
    // A name no font carries falls back to the generic family, whatever the configuration.
    const char* generic
        = (request.lfPitchAndFamily & 3) == FIXED_PITCH ? "monospace" : "sans-serif";
    // Added after the requested family, so it ranks as the second choice.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(generic));
    FcPatternAddInteger(
        pattern, FC_WEIGHT, request.lfWeight >= FW_SEMIBOLD ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, request.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // FcFontMatch expects both substitutions to have been applied to the pattern: the
    // configuration's rules first, then defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FaceRecord* record = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The file string belongs to match, so the face is opened before match is destroyed.
        record = OpenFace(reinterpret_cast<const char*>(file), index);
    }
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    // A null result is stored too, so a failed search is not repeated until ForgetMatches clears
    // it.
    m_matches.emplace(key, record);
    return record;
}

// The library owns the returned instance. It lasts until the next successful AddFile or
// RemoveFile, after which callers must resolve again.
CFontInstance* CFontLibrary::Resolve(const LOGFONT& request, bool hinted)
{
    const std::string key = Key(request, hinted);
    if (auto it = m_instances.find(key); it != m_instances.end())
        return it->second.get();
    FaceRecord* face = Match(request);
    if (!face)
        return nullptr;
    auto instance = std::make_unique<CFontInstance>(*face, request, hinted);
    // Failed instances are not stored, so the next identical request builds one anew.
    if (!instance->Valid())
        return nullptr;
    return m_instances.emplace(key, std::move(instance)).first->second.get();
}

// Called after the set of application fonts changes, since the same name may now lead to another
// file.
void CFontLibrary::ForgetMatches()
{
    // Instances keep pointers to faces, which stay open; only the name lookups change.
    m_matches.clear();
    m_instances.clear();
}

int CFontLibrary::AddFile(const std::string& path)
{
    FT_Face probe = nullptr;
    // Face index -1 makes FreeType only check the format and count the faces, so a file it cannot
    // read is never passed to fontconfig.
    if (!m_library
        || FT_New_Face(static_cast<FT_Library>(m_library), path.c_str(), -1, &probe) != 0)
        return 0;
    const int faces = static_cast<int>(probe->num_faces);
    FT_Done_Face(probe);
    if (faces <= 0
        || !FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str())))
        return 0;
    // A path added twice is listed twice, and RemoveFile takes out one entry, so the font stays
    // available until it has been removed as often as it was added.
    m_added.push_back(path);
    ForgetMatches();
    return faces;
}

bool CFontLibrary::RemoveFile(const std::string& path)
{
    // The path must match the string given to AddFile exactly; an unknown one returns false and
    // leaves fontconfig and the caches as they were.
    const auto it = std::find(m_added.begin(), m_added.end(), path);
    if (it == m_added.end())
        return false;
    m_added.erase(it);
    // Fontconfig removes application fonts only all at once; the others go back in.
    FcConfigAppFontClear(nullptr);
    for (const std::string& file : m_added)
        FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(file.c_str()));
    ForgetMatches();
    return true;
}

} // namespace platform::gdi::text
