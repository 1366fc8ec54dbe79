/*
 * Turns the planned model into files on disk: one database, the gazetteer's small lists and the
 * tab-separated work lists. The database is built in a fixed order of records, views and links,
 * since each step uses the numbers or names made by the one before. The text files all go through
 * WriteIfChanged, which leaves an identical file untouched. The writer holds the model by
 * reference and only reads it, so the model must outlive the writer. Each writing method stops
 * with false at its first failure, and text files finished by then stay in place.
 */
#include "content/CContentWriter.h"

#include "content/CPlaceCatalog.h"
#include "content/NatureTexts.h"
#include "content/Sources.h"
#include "content/Text1252.h"
#include "dbms/CDocumentWriter.h"
#include "dbms/Fold.h"
#include "dbms/Schema.h"

#include <algorithm>
#include <map>
#include <set>

namespace atlasbuild::content {
namespace {

const std::map<std::string, std::string>& WorkListHeaders()
{
    // The keys are the file names and also the keys the planner uses in workLists, so a list
    // without an entry here is not written. The cells of a planned line must follow the column
    // order of its header.
    static const std::map<std::string, std::string> kHeaders = {
        { "places.tsv",
            "#place\tcodes\tkinds\tfeature\tlevel\tlon\tlat\tpopulation\tname1252\tname\tcountry\tc"
            "apital" },
        { "pictures.tsv",
            "#file\tplace\tkind\twest\tsouth\teast\tnorth\tsource\tlicence\tcaption" },
        { "flags.tsv", "#file\tcountry\tsource" },
        { "lang.tsv", "#file\tlanguage\tname\tcountries" },
        { "audio.tsv", "#file\tsegment\tvoice\ttext\tshown1252" },
        { "videos.tsv", "#file\tplace\tlon\tlat\textent\tcaption" },
    };
    return kHeaders;
}

// The line ends are spelled out as CR LF and reach the disk as they stand, because WriteIfChanged
// opens its file in binary mode.
std::string CodeListText(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string text;
    for (const auto& [code, name] : entries)
        text += code + "\t" + name + "\r\n";
    return text;
}

// Tabs or line ends inside a value would break its list.
std::string Cell(std::string value)
{
    std::replace_if(
        value.begin(), value.end(), [](char ch) { return ch == '\t' || ch == '\n' || ch == '\r'; },
        ' ');
    return value;
}

} // namespace

// Keeps a line only if it has at least two tab-separated fields and its first is exactly two bytes
// long; other lines are dropped without an error. The order of the text is kept and becomes the
// order of "feature.lst".
std::vector<FeatureEntry> ParseFeatures(std::string_view text)
{
    std::vector<FeatureEntry> features;
    for (std::string_view line : SplitLines(text)) {
        auto fields = SplitTabs(line);
        if (fields.size() >= 2 && fields[0].size() == 2)
            features.push_back({ fields[0], ToCp1252(fields[1]) });
    }
    return features;
}

bool WriteIfChanged(const std::filesystem::path& path, const std::string& bytes)
{
    std::string old;
    // A file that cannot be read counts as changed and is written anew.
    if (ReadFile(path.string(), old) && old == bytes)
        return true;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // The bytes go to a ".part" file beside the target, which takes the target's name only once it
    // is complete. A failed write therefore leaves the previous file as it was.
    std::filesystem::path part = path;
    part += ".part";
    std::FILE* file = std::fopen(part.string().c_str(), "wb");
    if (file == nullptr)
        return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first in the condition so that the file is closed even after a short write; it
    // can also report an error that fwrite did not see.
    written = std::fclose(file) == 0 && written;
    if (written)
        std::filesystem::rename(part, path, error);
    return written && !error;
}

// Builds 256 entries of four bytes, 1024 bytes in all, indexed by Windows-1252 byte. A byte that
// folds to a letter stores that letter with 0xA0000000 set, and any other byte stores itself. A
// byte folding to 'e' (0x65) gives 0xA0000065, written low byte first as 65 00 00 A0.
std::string WordListMap()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        char folded = dbms::FoldLetter(static_cast<unsigned char>(b));
        uint32_t entry = folded != 0 ? static_cast<unsigned char>(folded) | 0xA0000000u
                                     : static_cast<uint32_t>(b);
        // The apostrophe and the hyphen get their high bits on top of whatever entry the folding
        // gave them.
        if (b == '\'')
            entry |= 0xC0000000u;
        if (b == '-')
            entry |= 0x80000000u;
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>((entry >> shift) & 0xFF);
    }
    return bytes;
}

std::vector<std::string> CContentWriter::AllRegions() const
{
    std::vector<std::string> regions = { "W0" };
    for (const auto& [code, name] : CPlaceCatalog::ContinentNames())
        regions.push_back(code);
    for (const auto& [code, name] : m_model.countryNames)
        regions.push_back(code);
    return regions;
}

// Views first collect indexes into the model's records, because sorting needs each record's sort
// and rank. The array ids then translates an index into the number the writer gave that record.
bool CContentWriter::WriteDatabase(const std::filesystem::path& path, std::string& error,
    const std::function<void(size_t, size_t)>& progress) const
{
    dbms::CDocumentWriter writer;
    writer.DefineField(kPlaceId, "PLACE_ID", dbms::schema::kFieldItems);
    writer.DefineField(kName, "NAME", dbms::schema::kFieldWords);
    writer.DefineField(kCaption, "CAPTION", dbms::schema::kFieldWords);
    writer.DefineField(kBody, "TEXT", dbms::schema::kFieldWords);
    std::vector<int32_t> ids;
    ids.reserve(m_model.records.size());
    std::map<std::string, std::vector<int>> views;
    for (size_t i = 0; i < m_model.records.size(); ++i) {
        const Record& record = m_model.records[i];
        ids.push_back(writer.AddRecord(record.fields));
        if (ids.back() == 0) {
            error = "a record is too large: " + record.sort;
            return false;
        }
        for (const std::string& view : record.views)
            views[view].push_back(static_cast<int>(i));
    }
    // Naming a view through operator[] creates it even when no record is in it. Every region thus
    // has its "F0" view and one for each feature, such as "W0F0", and a lookup of an empty
    // combination still finds a view.
    for (const std::string& region : AllRegions()) {
        views[region + "F0"];
        for (const FeatureEntry& feature : m_features)
            views[region + feature.code];
    }
    for (auto& [name, rows] : views) {
        // Rows go by name and then by rank, which puts a place before its material. The stable
        // sort keeps the planner's order where both are equal.
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            const Record& x = m_model.records[static_cast<size_t>(a)];
            const Record& y = m_model.records[static_cast<size_t>(b)];
            return x.sort != y.sort ? x.sort < y.sort : x.rank < y.rank;
        });
        std::vector<int32_t> members;
        for (int row : rows)
            members.push_back(ids[static_cast<size_t>(row)]);
        if (!writer.AddView(name, std::move(members))) {
            error = "cannot add view " + name;
            return false;
        }
    }
    // Links wait until all views are added, because a link names its view and AddLink fails for
    // one the writer does not know. A negative link means the record has none.
    for (size_t i = 0; i < m_model.records.size(); ++i) {
        const Record& record = m_model.records[i];
        if (record.link >= 0
            && !writer.AddLink(ids[i], record.linkView, ids[static_cast<size_t>(record.link)])) {
            error = "a link into an unknown view: " + record.linkView;
            return false;
        }
    }
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    return writer.Write(path.string(), error, progress);
}

// Features keep the order of their source, while countries and continents are sorted by folded
// name, so accents do not move a name to the end. The chained conditions stop at the first file
// that fails.
bool CContentWriter::WriteGazetteerFiles(
    const std::filesystem::path& folder, const std::filesystem::path& hotSpots) const
{
    std::vector<std::pair<std::string, std::string>> features, countries, continents;
    for (const FeatureEntry& feature : m_features)
        features.push_back({ feature.code, feature.name });
    for (const auto& [code, name] : m_model.countryNames)
        countries.push_back({ code, name });
    auto byName = [](const auto& a, const auto& b) {
        return dbms::FoldName(a.second) < dbms::FoldName(b.second);
    };
    std::stable_sort(countries.begin(), countries.end(), byName);
    for (const auto& [code, name] : CPlaceCatalog::ContinentNames())
        continents.push_back({ code, name });
    std::stable_sort(continents.begin(), continents.end(), byName);
    // The scope strip's edges come with the skin; without them the gazetteer's own are written.
    std::string edges;
    // A file without a single digit is treated like a missing one.
    if (!ReadFile(hotSpots.string(), edges)
        || edges.find_first_of("0123456789") == std::string::npos)
        edges = "3\t75\t174\t60\t166\t247\n";
    return WriteIfChanged(folder / "feature.lst", CodeListText(features))
        && WriteIfChanged(folder / "country.lst", CodeListText(countries))
        && WriteIfChanged(folder / "contnent.lst", CodeListText(continents))
        && WriteIfChanged(folder / "wordlist.map", WordListMap())
        && WriteIfChanged(folder / "hotGaz.dat", edges)
        && WriteIfChanged(folder / "wwfintro.txt", NatureIntroduction())
        && WriteIfChanged(folder / "wwfinfo.txt", NatureInformation());
}

// Each list is written even when the planner put nothing in it; it then holds its header line
// alone.
bool CContentWriter::WriteWorkLists(const std::filesystem::path& folder) const
{
    for (const auto& [name, header] : WorkListHeaders()) {
        std::string text = header + "\n";
        auto lines = m_model.workLists.find(name);
        if (lines != m_model.workLists.end())
            for (const WorkLine& line : lines->second) {
                // Each value passes through Cell, so the number of tabs in a line depends only on
                // the number of its cells.
                for (size_t i = 0; i < line.size(); ++i)
                    text += (i > 0 ? "\t" : "") + Cell(line[i]);
                text += "\n";
            }
        if (!WriteIfChanged(folder / name, text))
            return false;
    }
    return true;
}

} // namespace atlasbuild::content
