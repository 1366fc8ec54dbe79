// The map file reader takes any bytes; a file it accepts must also draw without fault.
#include "vmap/CMapFile.h"
#include "vmap/CMapRenderer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// What an accepted file promises and drawing relies on: it never asks for more vertices or
// parts to be drawn than it holds, every vertex lies in its feature's box, and the header
// sets nothing this version does not know.
bool KeepsItsPromises(const vmap::CMapFile& file, const void* bytes)
{
    const auto* header = static_cast<const vmap::FileHeader*>(bytes);
    if (header->flags != 0
        || std::any_of(std::begin(header->reserved), std::end(header->reserved),
            [](uint8_t b) { return b != 0; }))
        return false;
    uint64_t vertices = 0, parts = 0;
    for (const vmap::PartRecord& p : file.Parts())
        vertices += p.vertexCount;
    for (const vmap::FeatureRecord& f : file.Features()) {
        parts += f.partCount;
        for (const vmap::PartRecord& p : file.Parts().subspan(f.firstPart, f.partCount))
            for (const vmap::Vertex& v : file.Vertices().subspan(p.firstVertex, p.vertexCount))
                if (v.lon < f.west || v.lon > f.east || v.lat < f.south || v.lat > f.north)
                    return false;
    }
    return vertices <= file.Vertices().size() && parts <= file.Parts().size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<double> aligned((size + 7) / 8 + 1);
    if (size)
        std::memcpy(aligned.data(), data, size);
    vmap::CMapFile file;
    if (!file.Attach(aligned.data(), size))
        return 0;
    if (!KeepsItsPromises(file, aligned.data()))
        std::abort();
    std::vector<vmap::ClassState> classes;
    for (const auto& c : file.Classes())
        classes.push_back({ c.fillColour, c.lineColour, true });
    const uint32_t palette[] = { 0, 0xffffff, 0x0000ff, 0x00ff00 };
    vmap::CPaletteMatcher matcher;
    matcher.SetPalette(palette, 4);
    std::vector<uint8_t> pixels(64 * 48);
    vmap::CMapRenderer renderer;
    for (size_t level = 0; level < file.Levels().size(); ++level) {
        vmap::CMapRenderer::Setup s;
        s.file = &file;
        s.classes = classes;
        s.palette = &matcher;
        s.view = vmap::CViewTransform(179, 10, file.Levels()[level].extent, 64, 48);
        s.level = level;
        s.target = { pixels.data(), 64, 48, 64 };
        renderer.DrawAll(s);
        uint32_t code = 0;
        renderer.HitTest(32, 24, code);
    }
    return 0;
}
