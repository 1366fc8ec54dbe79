// Registers the content stage and the database inspector with atlas-build.

#include "CRegistry.h"
#include "content/CContentStage.h"
#include "content/CDbInspector.h"

namespace {

using atlasbuild::BuildContext;
using atlasbuild::CRegistry;

bool RunContentStage(BuildContext& ctx)
{
    atlasbuild::content::CContentStage stage(
        { ctx.sources, ctx.out, ctx.work, ctx.force }, ctx.progress);
    return stage.Run();
}

const bool kStage = CRegistry::Instance().AddStage({ "content", {}, RunContentStage });
// The sound clips' segment times are measured by the media stage, which needs the content
// stage's lists first; running the stage again after it writes those times into the same build
// (its input stamp includes them, so this pass costs nothing when they did not change).
const bool kClipsStage
    = CRegistry::Instance().AddStage({ "content-clips", { "media" }, RunContentStage });
const bool kCommand = CRegistry::Instance().AddCommand({ "db",
    "FILE views | rows VIEW [--from N] [--count M] [--fields 0,2,5,6] | find VIEW QUERY | search "
    "VIEW QUERY",
    [](const std::vector<std::string>& args) {
        return atlasbuild::content::CDbInspector().Run(args);
    } });

} // namespace
