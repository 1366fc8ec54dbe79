// The stage "guide": the User Guide, "atlas.html" with its pictures under "guide/", made by
// atlas-guide (built beside this program), which runs the atlas headless over the finished
// data set and photographs it. It comes last: the pictures show every other stage's work.

#include "CProgress.h"
#include "CRegistry.h"

#include <cerrno>
#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <vector>

extern char** environ;

namespace atlasbuild::guide {

namespace fs = std::filesystem;

namespace {

// atlas-guide in this program's own folder.
fs::path GuideProgram()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path() / "atlas-guide";
}

// Runs `args` and waits for it; its exit status, or -1 when it could not be started.
int RunAndWait(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool RunGuideStage(BuildContext& ctx)
{
    if (ctx.progress)
        ctx.progress->Begin("guide", "the User Guide and its pictures", 1);
    const fs::path program = GuideProgram();
    std::error_code error;
    const bool found = !program.empty() && fs::is_regular_file(program, error);
    const int status = found ? RunAndWait({ program.string(), "--data", ctx.out.string() }) : -1;
    if (ctx.progress) {
        ctx.progress->Advance();
        ctx.progress->End();
    }
    if (!found)
        std::fprintf(stderr, "guide: atlas-guide is not beside atlas-build (build it first)\n");
    else if (status != 0)
        std::fprintf(stderr, "guide: atlas-guide failed in %s\n", ctx.out.string().c_str());
    return status == 0;
}

const bool kRegistered = CRegistry::Instance().AddStage({ "guide",
    { "content", "content-clips", "map", "media", "pictures", "skin", "dataset" }, RunGuideStage });

} // namespace

} // namespace atlasbuild::guide
