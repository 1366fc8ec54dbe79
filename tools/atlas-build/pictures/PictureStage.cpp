// Registers the picture stage, which runs after the content stage has named the pictures.
#include "Registry.h"
#include "pictures/CPictureStage.h"

namespace {

const bool kRegistered = atlasbuild::Registry::Instance().AddStage({ "pictures", { "content" },
    [](atlasbuild::BuildContext& ctx) { return atlasbuild::pictures::CPictureStage(ctx).Run(); } });

} // namespace
