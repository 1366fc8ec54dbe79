// Reader of WordNet's noun data file: one synset a line, "offset lexfile n count word lexid …
// pointers … | gloss". A named place is an instance synset ("@i" pointer) of one of the place
// classes below; its gloss is what the articles quote.

#include "content/Sources.h"

#include <charconv>
#include <unordered_map>

namespace atlasbuild::content {
namespace {

struct Synset {
    std::string_view offset;
    std::vector<std::string_view> words;
    std::vector<std::string_view> instanceOf; // offsets of the "@i" targets
    std::string_view gloss;
};

// The class of place a synset's head word names, or 0 for any other class.
char PlaceClass(std::string_view head)
{
    static const std::unordered_map<std::string_view, char> kClasses = {
        { "city", LexicalPlace::kCity },
        { "town", LexicalPlace::kCity },
        { "port", LexicalPlace::kCity },
        { "port_of_entry", LexicalPlace::kCity },
        { "national_capital", LexicalPlace::kCity },
        { "state_capital", LexicalPlace::kCity },
        { "provincial_capital", LexicalPlace::kCity },
        { "capital", LexicalPlace::kCity },
        { "mountain", LexicalPlace::kMountain },
        { "mountain_peak", LexicalPlace::kMountain },
        { "volcano", LexicalPlace::kMountain },
        { "hill", LexicalPlace::kMountain },
        { "river", LexicalPlace::kRiver },
        { "lake", LexicalPlace::kLake },
        { "sea", LexicalPlace::kSea },
        { "ocean", LexicalPlace::kSea },
        { "gulf", LexicalPlace::kSea },
        { "bay", LexicalPlace::kSea },
        { "strait", LexicalPlace::kSea },
        { "island", LexicalPlace::kIsland },
        { "archipelago", LexicalPlace::kIsland },
        { "range", LexicalPlace::kRange },
        { "desert", LexicalPlace::kDesert },
        { "plateau", LexicalPlace::kDesert },
        { "plain", LexicalPlace::kDesert },
        { "peninsula", LexicalPlace::kDesert },
    };
    auto found = kClasses.find(head);
    return found == kClasses.end() ? 0 : found->second;
}

// The blank-separated fields of text, in order.
std::vector<std::string_view> Fields(std::string_view text)
{
    std::vector<std::string_view> fields;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(' ', pos);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > pos)
            fields.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return fields;
}

bool Number(std::string_view text, int base, size_t& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseSynset(std::string_view line, Synset& synset)
{
    size_t bar = line.find(" | ");
    if (bar == std::string_view::npos)
        return false;
    std::vector<std::string_view> f = Fields(line.substr(0, bar));
    size_t words = 0, pointers = 0;
    if (f.size() < 4 || !Number(f[3], 16, words) || 4 + 2 * words >= f.size())
        return false;
    synset.offset = f[0];
    for (size_t i = 0; i < words; ++i)
        synset.words.push_back(f[4 + 2 * i]);
    size_t at = 4 + 2 * words;
    if (!Number(f[at], 10, pointers) || at + 1 + 4 * pointers > f.size())
        return false;
    for (size_t i = 0; i < pointers; ++i)
        if (f[at + 1 + 4 * i] == "@i")
            synset.instanceOf.push_back(f[at + 2 + 4 * i]);
    synset.gloss = line.substr(bar + 3);
    return true;
}

// "Canberra", "Rio_de_Janeiro", "Mont_Blanc(a)": blanks for underscores, the syntactic mark off.
std::string Lemma(std::string_view word)
{
    std::string out(word.substr(0, word.find('(')));
    for (char& ch : out)
        if (ch == '_')
            ch = ' ';
    return out;
}

// The definition: the gloss up to its first quoted example, without trailing separators.
std::string Definition(std::string_view gloss)
{
    size_t quote = gloss.find('"');
    std::string out(gloss.substr(0, quote));
    while (!out.empty() && (out.back() == ' ' || out.back() == ';' || out.back() == '\r'))
        out.pop_back();
    return out;
}

} // namespace

std::vector<LexicalPlace> ParseWordNetPlaces(std::string_view text)
{
    std::vector<Synset> synsets;
    std::unordered_map<std::string_view, size_t> byOffset;
    for (std::string_view line : SplitLines(text)) {
        Synset synset;
        // Lines that start with a blank are the file's licence header.
        if (line.empty() || line[0] == ' ' || !ParseSynset(line, synset))
            continue;
        byOffset.emplace(synset.offset, synsets.size());
        synsets.push_back(std::move(synset));
    }
    std::vector<LexicalPlace> places;
    for (const Synset& synset : synsets) {
        char kind = 0;
        for (std::string_view target : synset.instanceOf) {
            auto found = byOffset.find(target);
            if (kind == 0 && found != byOffset.end() && !synsets[found->second].words.empty())
                kind = PlaceClass(synsets[found->second].words[0]);
        }
        std::string gloss = Definition(synset.gloss);
        if (kind == 0 || gloss.empty())
            continue;
        LexicalPlace place;
        place.kind = static_cast<LexicalPlace::Class>(kind);
        for (std::string_view word : synset.words)
            place.names.push_back(Lemma(word));
        place.gloss = std::move(gloss);
        places.push_back(std::move(place));
    }
    return places;
}

} // namespace atlasbuild::content
