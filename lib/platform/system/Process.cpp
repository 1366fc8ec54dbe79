// Starting other programs. No shell ever sees the command line: it is split into arguments
// here and the program is started directly, so nothing in a settings value can run a command
// that was not named as the program.

#include "platform/system/Process.h"

#include "platform/WinBase.h"
#include "platform/system/CommandLine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr UINT kErrorBadFormat = 11;

// Reaps the child when it ends, so finished programs leave no zombie behind.
void ReapLater(pid_t pid)
{
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    }).detach();
}

bool IsProgramFile(const std::string& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)
        && ::access(path.c_str(), X_OK) == 0;
}

// A bare program name is looked for where the documented search order looks first: the folder
// the running program was started from, then the current folder; then along PATH.
std::string Located(const std::string& name)
{
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length > 0) {
        std::string folder(self, size_t(length));
        folder.erase(folder.rfind('/') + 1);
        if (IsProgramFile(folder + name))
            return folder + name;
    }
    return ::access(name.c_str(), X_OK) == 0 ? "./" + name : name;
}

// Whether `name` is a program file along PATH.
bool OnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (size_t start = 0; start <= folders.size();) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        if (IsProgramFile(folder + "/" + name))
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

namespace platform::system {

int Spawn(const std::vector<std::string>& args)
{
    if (args.empty() || args.front().empty())
        return ENOENT;
    // Whether the program can start is known before it is started: a child whose exec fails
    // is not always reported back by posix_spawn (under valgrind it is not).
    const bool path = args.front().find('/') != std::string::npos;
    if (path ? !IsProgramFile(args.front()) : !OnPath(args.front()))
        return ENOENT;
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = path ? ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ)
                  : ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc == 0)
        ReapLater(pid);
    return rc;
}

} // namespace platform::system

UINT WinExec(LPCSTR commandLine, UINT)
{
    std::vector<std::string> args
        = platform::system::SplitCommandLine(commandLine ? commandLine : "");
    if (args.empty())
        return ERROR_FILE_NOT_FOUND;
    std::string program = platform::ResolvePath(args.front().c_str());
    if (program.find('/') == std::string::npos)
        program = Located(program);
    if (program.find('/') != std::string::npos) {
        struct stat st { };
        if (::stat(program.c_str(), &st) != 0)
            return ERROR_FILE_NOT_FOUND;
        if (!S_ISREG(st.st_mode) || ::access(program.c_str(), X_OK) != 0)
            return kErrorBadFormat;
    }
    args.front() = program;
    int rc = platform::system::Spawn(args);
    if (rc == 0)
        return 33;
    return rc == ENOENT ? ERROR_FILE_NOT_FOUND : kErrorBadFormat;
}
