// Dynamic libraries over dlopen. Module handles are the loader's own handles.

#include "platform/WinBase.h"
#include "platform/system/SystemText.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <string>
#include <unistd.h>

namespace {

// "_Name@8" -> "Name": the decoration of the standard calling convention, which an ELF export
// cannot carry because '@' separates a symbol's version there.
bool Undecorate(const std::string& name, std::string& plain)
{
    size_t at = name.rfind('@');
    if (at == std::string::npos || at + 1 == name.size())
        return false;
    for (size_t i = at + 1; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9')
            return false;
    plain = name.substr(0, at);
    if (!plain.empty() && plain.front() == '_')
        plain.erase(0, 1);
    return !plain.empty();
}

void* Open(const std::string& path)
{
    return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

} // namespace

HMODULE LoadLibrary(LPCSTR fileName)
{
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string resolved = platform::ResolvePath(fileName);
    // A bare name is looked for in the current directory first, as the program's own folder
    // was searched there, and then by the system's loader rules.
    bool bare = resolved.find('/') == std::string::npos;
    void* handle = Open(bare ? "./" + resolved : resolved);
    if (!handle && bare)
        handle = Open(resolved);
    if (!handle)
        SetLastError(ERROR_MOD_NOT_FOUND);
    return static_cast<HMODULE>(handle);
}

BOOL FreeLibrary(HMODULE module)
{
    return module && ::dlclose(module) == 0;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
    // Exports by ordinal do not exist on this platform.
    if (!module || !procName || IS_INTRESOURCE(procName)) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    void* sym = ::dlsym(module, procName);
    std::string plain;
    if (!sym && Undecorate(procName, plain)) {
        sym = ::dlsym(module, plain.c_str());
        if (!sym)
            sym = ::dlsym(module, ("_" + plain).c_str());
    }
    if (!sym)
        SetLastError(ERROR_PROC_NOT_FOUND);
    return reinterpret_cast<FARPROC>(sym);
}

HMODULE GetModuleHandle(LPCSTR moduleName)
{
    if (!moduleName) {
        static void* self = ::dlopen(nullptr, RTLD_NOW);
        return static_cast<HMODULE>(self);
    }
    std::string resolved = platform::ResolvePath(moduleName);
    void* handle = ::dlopen(resolved.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        ::dlclose(handle); // NOLOAD raised the count; the module stays loaded by its owner
    return static_cast<HMODULE>(handle);
}

DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size)
{
    std::string path;
    if (!module || module == GetModuleHandle(nullptr)) {
        char exe[4096];
        ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
        if (n > 0)
            path.assign(exe, static_cast<size_t>(n));
    } else {
        link_map* map = nullptr;
        char full[PATH_MAX];
        if (::dlinfo(module, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name
            && ::realpath(map->l_name, full))
            path = full;
    }
    return static_cast<DWORD>(platform::system::CopyTruncated(path, buffer, size));
}
