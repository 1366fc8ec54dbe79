#pragma once

// FreeType and fontconfig for the whole process: which file a LOGFONT names, the faces opened
// from those files, the sized instances drawing uses, and the fonts the program added itself.

#include "platform/gdi/WinGdi.h"
#include "platform/gdi/text/CFontInstance.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::gdi::text {

struct FaceRecord {
    std::string file;
    int index = 0;
    void* face = nullptr; // FT_Face
    // The size object the face was opened with. Sized instances keep their own; this one is
    // left to whoever else scales the face (cairo, when printing), so they never disturb ours.
    void* sharedSize = nullptr;
    bool bold = false; // the file's own style, so only missing styles are synthesised
    bool italic = false;
    bool symbol = false; // symbol-encoded cmap: codes live at U+F000 + code
};

class CFontLibrary {
public:
    static CFontLibrary& Instance();
    ~CFontLibrary();

    // The instance for a request on a device (hinted for screens and bitmaps); null when no
    // font file at all can be found.
    CFontInstance* Resolve(const LOGFONT& request, bool hinted);
    void* Library() const { return m_library; }

    int AddFile(const std::string& path);
    [[nodiscard]] bool RemoveFile(const std::string& path);

private:
    CFontLibrary();
    FaceRecord* Match(const LOGFONT& request);
    FaceRecord* OpenFace(const std::string& file, int index);
    void ForgetMatches();

    void* m_library = nullptr; // FT_Library
    std::map<std::string, std::unique_ptr<FaceRecord>> m_faces;
    std::map<std::string, FaceRecord*> m_matches;
    std::map<std::string, std::unique_ptr<CFontInstance>> m_instances;
    std::vector<std::string> m_added;
};

} // namespace platform::gdi::text
