// atlas-build: builds the installed data set from open data, and inspects its files.
//
//   atlas-build build [--sources DIR] [--out DIR] [--work DIR] [--jobs N] [--force] [STAGE...]
//   atlas-build <command> ...      (every registered command; run without arguments for a list)

#include "Arguments.h"
#include "CProgress.h"
#include "CRegistry.h"

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using atlasbuild::BuildContext;
using atlasbuild::CRegistry;

// Upper bound for --jobs, named in the refusal message as well.
constexpr unsigned kMaxJobs = 1024;

// Commands and stages come from the registry, so a newly registered one shows up here without a
// change.
void PrintUsage()
{
    std::fprintf(stderr,
        "usage: atlas-build build [--sources DIR] [--out DIR] [--work DIR] "
        "[--jobs N] [--force] [STAGE...]\n");
    for (const auto& c : CRegistry::Instance().Commands())
        std::fprintf(stderr, "       atlas-build %s %s\n", c.name.c_str(), c.usage.c_str());
    std::fprintf(stderr, "stages:");
    for (const auto& s : CRegistry::Instance().Stages())
        std::fprintf(stderr, " %s", s.name.c_str());
    std::fprintf(stderr, "\n");
}

// Fills ctx over the defaults RunBuild has set and gathers bare words in `only` as stage names,
// which are not checked here. An option given twice keeps its last value.
bool ParseBuildArgs(
    const std::vector<std::string>& args, BuildContext& ctx, std::vector<std::string>& only)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves `i` on to it, so the loop does not read
        // the value as a stage name. It fails when the option is the last argument.
        auto value = [&](std::filesystem::path& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        if (a == "--sources") {
            if (!value(ctx.sources))
                return false;
        } else if (a == "--out") {
            if (!value(ctx.out))
                return false;
        } else if (a == "--work") {
            if (!value(ctx.work))
                return false;
        } else if (a == "--jobs" && i + 1 < args.size()) {
            // A --jobs with nothing after it does not get here: it falls to the dash test below
            // and is refused there. `a` still refers to the option after this step, so the message
            // can name both.
            ++i;
            if (!atlasbuild::ParseInteger(args[i], 1u, kMaxJobs, ctx.jobs))
                return atlasbuild::RefuseValue("atlas-build build", a, args[i],
                    "a whole number of worker threads from 1 to " + std::to_string(kMaxJobs));
        } else if (a == "--force") {
            ctx.force = true;
        } else if (!a.empty() && a[0] == '-') {
            return false;
        } else {
            only.push_back(a);
        }
    }
    return true;
}

// Returns 0 on success, 1 when the stages cannot be ordered or one fails, and 2 for bad arguments
// or an unknown stage name.
int RunBuild(const std::vector<std::string>& args)
{
    BuildContext ctx;
    ctx.sources = "build/sources";
    ctx.out = "build/data";
    ctx.work = "build/staging";
    // hardware_concurrency may return 0 when the count is unknown; a build needs at least one job.
    ctx.jobs = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::string> only;
    if (!ParseBuildArgs(args, ctx, only)) {
        PrintUsage();
        return 2;
    }
    atlasbuild::CProgress progress;
    ctx.progress = &progress;
    std::filesystem::create_directories(ctx.out);
    std::filesystem::create_directories(ctx.work);

    std::vector<const atlasbuild::Stage*> ordered;
    if (!CRegistry::Instance().OrderStages(ordered))
        return 1;
    // Names are checked before the first stage runs, so a misspelt one cannot end a build halfway.
    for (const std::string& name : only) {
        bool known = false;
        for (const auto* s : ordered)
            known = known || s->name == name;
        if (!known) {
            std::fprintf(stderr, "atlas-build: no stage named \"%s\"\n", name.c_str());
            return 2;
        }
    }
    // Stages run in the registry's order, not the order typed, and one named twice runs once.
    // Naming a stage does not bring in those it depends on; their output must already be there.
    for (const auto* stage : ordered) {
        bool wanted = only.empty();
        for (const std::string& name : only)
            wanted = wanted || name == stage->name;
        if (!wanted)
            continue;
        std::fprintf(stderr, "atlas-build: stage %s\n", stage->name.c_str());
        if (!stage->run(ctx)) {
            std::fprintf(stderr, "atlas-build: stage %s failed\n", stage->name.c_str());
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        PrintUsage();
        return 2;
    }
    const std::string name = args.front();
    // A command receives only its own arguments, without its name.
    args.erase(args.begin());
    if (name == "build")
        return RunBuild(args);
    for (const auto& c : CRegistry::Instance().Commands())
        if (c.name == name)
            return c.run(args);
    PrintUsage();
    return 2;
}
