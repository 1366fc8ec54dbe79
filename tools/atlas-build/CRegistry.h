#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace atlasbuild {

class CProgress;

// What every stage of a data-set build is given.
struct BuildContext {
    std::filesystem::path sources; // fetched open data (scripts/fetch-sources)
    std::filesystem::path out; // the data set, as the installed orb.ini describes it
    std::filesystem::path work; // intermediate files shared between stages
    unsigned jobs = 1; // worker threads a stage may use
    bool force = false; // rebuild even when the outputs look current
    CProgress* progress = nullptr;
};

// A stage writes one part of the data set. Stages run in dependency order: the content stage
// assigns place numbers and marker codes, later stages read them from `work`.
struct Stage {
    std::string name;
    std::vector<std::string> after; // stages that must have run first
    std::function<bool(BuildContext&)> run;
};

// A subcommand of atlas-build ("db", "map", "fif", "skin", ...): args exclude its own name.
struct Command {
    std::string name;
    std::string usage;
    std::function<int(const std::vector<std::string>& args)> run;
};

class CRegistry {
public:
    static CRegistry& Instance();

    bool AddStage(Stage stage);
    bool AddCommand(Command command);

    const std::vector<Stage>& Stages() const { return m_stages; }
    const std::vector<Command>& Commands() const { return m_commands; }

    // The stages in an order that honours every `after`; false when one names an unknown
    // stage or they form a cycle.
    bool OrderStages(std::vector<const Stage*>& ordered) const;

private:
    std::vector<Stage> m_stages;
    std::vector<Command> m_commands;
};

} // namespace atlasbuild
