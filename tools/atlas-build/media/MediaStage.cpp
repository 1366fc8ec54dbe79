// The media stage: the data set's spoken sound files and video clips, named by the content
// stage's manifests; the flights are drawn by the map engine from the finished map data.
#include "CRegistry.h"
#include "media/CFlightMaker.h"
#include "media/CSpeechMaker.h"

namespace {

using namespace atlasbuild;

bool RunMediaStage(BuildContext& context)
{
    const bool speech = media::CSpeechMaker(context).Run();
    const bool video = media::CFlightMaker(context).Run();
    return speech && video;
}

const bool kRegistered
    = CRegistry::Instance().AddStage({ "media", { "content", "map" }, RunMediaStage });

} // namespace
