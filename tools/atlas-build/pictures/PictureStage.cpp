// Registers the picture stage, which runs after the content stage has named the pictures.
#include "CRegistry.h"
#include "pictures/CPictureStage.h"

namespace {

const bool kRegistered = atlasbuild::CRegistry::Instance().AddStage({ "pictures", { "content" },
    [](atlasbuild::BuildContext& ctx) { return atlasbuild::pictures::CPictureStage(ctx).Run(); } });

} // namespace
