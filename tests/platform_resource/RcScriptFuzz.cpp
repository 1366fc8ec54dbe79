// The resource compiler's entry point over hostile scripts. The input up to the first zero byte
// is the script; whatever follows is the content of every other file it names, so bitmap,
// cursor, icon and header checks see hostile bytes too.
#include "CFileReader.h"
#include "Compiler.h"
#include "TableWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class FuzzFiles final : public rc::CFileReader {
public:
    FuzzFiles(std::string script, std::string other)
        : m_script(std::move(script))
        , m_other(std::move(other))
    {
    }
    bool Read(const std::string& path, std::string& contents) override
    {
        contents = path == "script.rc" ? m_script : m_other;
        return true;
    }

private:
    std::string m_script;
    std::string m_other;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    FuzzFiles files(input.substr(0, split),
        split == std::string::npos ? std::string() : input.substr(split + 1));
    const rc::CompileResult result = rc::CompileScript(files, "script.rc", {});
    if (result.ok)
        rc::WriteTableSource(result.resources, rc::TableLinkage::Program, "script.rc");
    return 0;
}
