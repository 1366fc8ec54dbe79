#include "TableWriter.h"

#include "platform/resource/ResourceTable.h"

#include <algorithm>
#include <cstdio>

namespace rc {

namespace {

using platform::resource::ResourceKey;

constexpr size_t kAlignment = 8;

ResourceKey KeyOf(const ResourceId& id)
{
    return { id.id, id.IsText() ? id.text.c_str() : nullptr };
}

// A C string literal that reproduces the bytes exactly, whatever they are.
std::string Literal(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

std::string KeySource(const ResourceId& id)
{
    if (id.IsText())
        return "{0, " + Literal(id.text) + "}";
    return "{" + std::to_string(id.id) + ", nullptr}";
}

void AppendBlob(std::string& out, const std::vector<uint8_t>& blob)
{
    out += "alignas(8) const unsigned char kData[] = {";
    for (size_t i = 0; i < blob.size(); ++i) {
        out += i % 24 == 0 ? "\n   " : "";
        out += " " + std::to_string(blob[i]) + ",";
    }
    if (blob.empty())
        out += "0";
    out += "\n};\n\n";
}

} // namespace

std::string WriteTableSource(
    const std::vector<Resource>& resources, TableLinkage linkage, const std::string& scriptName)
{
    std::vector<const Resource*> sorted;
    for (const Resource& r : resources)
        sorted.push_back(&r);
    std::sort(sorted.begin(), sorted.end(), [](const Resource* a, const Resource* b) {
        return platform::resource::CompareEntries(
                   KeyOf(a->type), KeyOf(a->name), KeyOf(b->type), KeyOf(b->name))
            < 0;
    });
    std::vector<uint8_t> blob;
    std::string entries;
    for (const Resource* r : sorted) {
        blob.resize((blob.size() + kAlignment - 1) / kAlignment * kAlignment, 0);
        entries += "    {" + KeySource(r->type) + ", " + KeySource(r->name) + ", "
            + std::to_string(blob.size()) + ", " + std::to_string(r->data.size()) + "},\n";
        blob.insert(blob.end(), r->data.begin(), r->data.end());
    }
    std::string out = "// Compiled from " + scriptName
        + " by atlas-rc; do not edit.\n\n"
          "#include \"platform/resource/ResourceTable.h\"\n\n"
          "namespace {\n\n"
          "using platform::resource::ResourceEntry;\n"
          "using platform::resource::ResourceTable;\n\n";
    AppendBlob(out, blob);
    if (sorted.empty())
        entries = "    {{0, nullptr}, {0, nullptr}, 0, 0},\n"; // arrays cannot be empty; count is 0
    out += "const ResourceEntry kEntries[] = {\n" + entries + "};\n\n";
    out += "const ResourceTable kTable = {platform::resource::kResourceTableMagic, "
        + std::to_string(sorted.size()) + ", kEntries, kData, " + std::to_string(blob.size())
        + "};\n\n";
    if (linkage == TableLinkage::Program) {
        out += "[[maybe_unused]] const bool kRegistered =\n    "
               "(platform::resource::RegisterProgramResources(&kTable), true);\n\n"
               "} // namespace\n";
    } else {
        out += "} // namespace\n\n"
               "extern \"C\" __attribute__((visibility(\"default\"))) const ResourceTable* "
            + std::string(platform::resource::kResourceTableSymbol)
            + "()\n{\n    return &kTable;\n}\n";
    }
    return out;
}

} // namespace rc
