/*
 * Runs one compilation and turns exceptions into a result. CompileScript wraps the caller's reader
 * in CRecordingReader, so the headers and resource files that CPreprocessor reads end up in
 * result.files, while CScriptParser pulls the tokens through. Resources are assigned only after
 * the whole script has parsed, so a failure leaves them empty.
 */
#include "Compiler.h"

#include "CPreprocessor.h"
#include "CScriptParser.h"
#include "ScriptError.h"

#include <exception>

namespace rc {

namespace {

// Reads through the caller's reader and remembers what was read, for dependency files.
class CRecordingReader final : public CFileReader {
public:
    CRecordingReader(CFileReader& inner, std::vector<std::string>& files)
        : m_inner(inner)
        , m_files(files)
    {
    }
    bool Read(const std::string& path, std::string& contents) override
    {
        if (!m_inner.Read(path, contents))
            return false;
        // Failed lookups in earlier folders leave no entry; a file read twice has two.
        m_files.push_back(path);
        return true;
    }

private:
    CFileReader& m_inner;
    std::vector<std::string>& m_files;
};

} // namespace

CompileResult CompileScript(
    CFileReader& reader, const std::string& path, const std::vector<std::string>& searchDirs)
{
    CompileResult result;
    CRecordingReader recording(reader, result.files);
    // Declared outside the try block because the handler needs its file list.
    CPreprocessor source(recording, searchDirs);
    try {
        source.Open(path);
        CScriptParser parser(source);
        result.resources = parser.Parse();
        result.ok = true;
    } catch (const ScriptError& e) {
        const auto& files = source.Files();
        // A script that cannot be read has index -1, so its message goes out without a place.
        const bool placed = e.file >= 0 && e.file < static_cast<int>(files.size());
        result.error
            = placed ? files[e.file] + ":" + std::to_string(e.line) + ": " + e.message : e.message;
    } catch (const std::exception& e) {
        result.error = path + ": " + e.what();
    }
    return result;
}

} // namespace rc
