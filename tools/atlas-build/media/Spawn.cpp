/*
 * Starts child programs, spreads numbered work over threads and splits tab-separated text into
 * rows. The functions share no state of their own, so work running under ForEachParallel can call
 * RunProgram at the same time, each call waiting for its own child.
 */
#include "media/Spawn.h"

#include <atomic>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace atlasbuild::media {

bool RunProgram(const std::vector<std::string>& args)
{
    if (args.empty())
        return false;
    // posix_spawnp wants writable char pointers. They point into this copy, which must stay
    // unchanged until the child has started.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Looks on PATH for a name without a slash, and returns an error number instead of setting
    // errno.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    // A child ended by a signal counts as failed, as does any exit code but 0.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool ForEachParallel(size_t count, unsigned jobs, const std::function<bool(size_t)>& work)
{
    std::atomic<size_t> next { 0 };
    std::atomic<bool> ok { true };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::max(1u, jobs); ++t) {
        threads.emplace_back([&] {
            // The atomic increment gives each index to one thread only. A failure is noted but the
            // remaining items still run.
            for (size_t i = next++; i < count; i = next++) {
                if (!work(i))
                    ok = false;
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    return ok;
}

bool ReadTsv(const std::string& path, std::vector<std::vector<std::string>>& rows)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::stringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t'))
            fields.push_back(field);
        // getline drops the empty field after a last tab: "a", tab, "b", tab gives two fields, and
        // this adds the third, so column counts hold.
        if (!line.empty() && line.back() == '\t')
            fields.emplace_back();
        rows.push_back(std::move(fields));
    }
    return true;
}

} // namespace atlasbuild::media
