// Reader of the factbook's country profiles: one JSON file per country, every value an object
// whose "text" member holds it, some one level deeper ("Elevation extremes" › "lowest point").

#include "content/Sources.h"

#include <nlohmann/json.hpp>

namespace atlasbuild::content {
namespace {

// In the file's order: where a value is split by part of the country, its first part is the
// country's main one ("metropolitan France" before "French Guiana").
using json = nlohmann::ordered_json;

// The text of the value at the path of member names, or empty when any step is missing or of
// another type.
std::string TextAt(const json& root, std::initializer_list<const char*> path)
{
    const json* node = &root;
    for (const char* name : path) {
        if (!node->is_object())
            return {};
        auto found = node->find(name);
        if (found == node->end())
            return {};
        node = &*found;
    }
    if (!node->is_object())
        return {};
    auto text = node->find("text");
    return text != node->end() && text->is_string() ? text->get<std::string>() : std::string();
}

// The text at the path or, where the profile splits the value by part of the country
// ("metropolitan France", "French Guiana"), the first part's, naming the part.
std::string TextOrFirstPart(const json& root, std::initializer_list<const char*> path)
{
    std::string text = TextAt(root, path);
    const json* node = &root;
    for (const char* name : path) {
        if (!text.empty() || !node->is_object() || !node->contains(name))
            return text;
        node = &(*node)[name];
    }
    if (!node->is_object())
        return text;
    for (const auto& [part, value] : node->items()) {
        const std::string first = TextAt(value, {});
        if (!first.empty())
            return first + " (" + part + ")";
    }
    return text;
}

// The profiles mark a paragraph end with "++" on both sides of a blank: one line end each.
std::string Paragraphs(std::string text)
{
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t mark = text.find("++", start);
        std::string part = text.substr(start, mark == std::string::npos ? mark : mark - start);
        while (!part.empty() && part.front() == ' ')
            part.erase(part.begin());
        while (!part.empty() && part.back() == ' ')
            part.pop_back();
        if (!part.empty())
            out += (out.empty() ? "" : "\n") + part;
        start = mark == std::string::npos ? text.size() : mark + 2;
    }
    return out;
}

void AddName(std::vector<std::string>& names, const std::string& text)
{
    if (text.empty() || text == "none")
        return;
    names.push_back(text);
    // "Holy See (Vatican City)": the bracketed part is a name of its own.
    for (size_t open = text.find('('); open != std::string::npos; open = text.find('(', open + 1)) {
        size_t close = text.find(')', open);
        if (close == std::string::npos)
            break;
        names.push_back(text.substr(open + 1, close - open - 1));
    }
}

} // namespace

bool ParseFactbookProfile(std::string_view text, FactbookProfile& profile)
{
    json root = json::parse(text, nullptr, false);
    if (!root.is_object())
        return false;
    auto government = root.find("Government");
    if (government != root.end() && government->is_object()) {
        auto names = government->find("Country name");
        if (names != government->end() && names->is_object())
            for (const auto& [key, value] : names->items())
                if (key.find("short form") != std::string::npos
                    || key.find("long form") != std::string::npos)
                    AddName(profile.names, TextAt(value, {}));
    }
    profile.capital = TextAt(root, { "Government", "Capital", "name" });
    profile.background = Paragraphs(TextAt(root, { "Introduction", "Background" }));
    profile.location = TextAt(root, { "Geography", "Location" });
    profile.climate = TextOrFirstPart(root, { "Geography", "Climate" });
    profile.area = TextAt(root, { "Geography", "Area", "total" });
    profile.government = TextAt(root, { "Government", "Government type" });
    profile.terrain = TextOrFirstPart(root, { "Geography", "Terrain" });
    profile.hazards = TextOrFirstPart(root, { "Geography", "Natural hazards" });
    profile.environment = TextOrFirstPart(root, { "Geography", "Environment - current issues" });
    profile.lowest = TextAt(root, { "Geography", "Elevation extremes", "lowest point" });
    profile.highest = TextAt(root, { "Geography", "Elevation extremes", "highest point" });
    profile.population = TextAt(root, { "People and Society", "Population" });
    profile.ethnicGroups = TextAt(root, { "People and Society", "Ethnic groups" });
    profile.languages = TextAt(root, { "People and Society", "Languages" });
    profile.religions = TextAt(root, { "People and Society", "Religions" });
    profile.urbanisation
        = TextAt(root, { "People and Society", "Urbanization", "urban population" });
    profile.economy = Paragraphs(TextAt(root, { "Economy", "Economy - overview" }));
    return !profile.names.empty() || !profile.background.empty();
}

} // namespace atlasbuild::content
