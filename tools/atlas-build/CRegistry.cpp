/*
 * Keeps the program's stages and commands in one shared instance and works out the order in which
 * stages run. OrderStages walks the dependencies depth first and appends a stage only after those
 * it names in `after`. The pointers it hands out refer to elements of m_stages, so adding a stage
 * afterwards can invalidate them.
 */
#include "CRegistry.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace atlasbuild {

CRegistry& CRegistry::Instance()
{
    static CRegistry registry;
    return registry;
}

bool CRegistry::AddStage(Stage stage)
{
    m_stages.push_back(std::move(stage));
    return true;
}

bool CRegistry::AddCommand(Command command)
{
    m_commands.push_back(std::move(command));
    return true;
}

bool CRegistry::OrderStages(std::vector<const Stage*>& ordered) const
{
    std::map<std::string, const Stage*> byName;
    for (const Stage& s : m_stages)
        byName[s.name] = &s;

    enum class Mark { None, Visiting, Done };
    std::map<std::string, Mark> marks;
    std::function<bool(const Stage&)> visit = [&](const Stage& s) {
        Mark& m = marks[s.name];
        if (m == Mark::Done)
            return true;
        // Meeting a stage that is still being visited means the walk has come back to it through
        // its own dependencies.
        if (m == Mark::Visiting) {
            std::fprintf(stderr, "atlas-build: stages form a cycle at \"%s\"\n", s.name.c_str());
            return false;
        }
        m = Mark::Visiting;
        for (const std::string& dep : s.after) {
            auto it = byName.find(dep);
            // A stage that is not built into this program is simply not run first; the stage
            // that needs its files reports them missing itself.
            if (it != byName.end() && !visit(*it->second))
                return false;
        }
        marks[s.name] = Mark::Done;
        ordered.push_back(&s);
        return true;
    };

    std::vector<const Stage*> roots;
    for (const Stage& s : m_stages)
        roots.push_back(&s);
    // Sorting by name makes the order independent of the order in which stages were registered.
    std::sort(roots.begin(), roots.end(), [](auto* a, auto* b) { return a->name < b->name; });
    for (const Stage* s : roots)
        if (!visit(*s))
            return false;
    return true;
}

} // namespace atlasbuild
