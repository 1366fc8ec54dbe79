// The articles the content stage writes: the profile and gloss readers on small inputs, and the
// articles made from the fetched open data (skipped when the sources are not fetched).

#include "content/Articles.h"
#include "content/CMediaPlanner.h"
#include "content/CPlaceCatalog.h"
#include "content/CPlaceTexts.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace {

namespace fs = std::filesystem;
using namespace atlasbuild::content;

// The reader looks for each value under fixed section and field names and takes its "text" member.
// The small JSON inputs put one awkward shape at each of those places, so a failed check points at
// the lookup that changed.
TEST(ContentArticlesTest, ProfileValuesAreFoundAtTheirDepthAndParagraphsSplit)
{
    FactbookProfile p;
    // Only the "Background" text has to be cleaned here: the run "++  ++" between the two parts
    // becomes a single line break, with the spaces around it dropped.
    ASSERT_TRUE(ParseFactbookProfile(R"json({
        "Introduction": {"Background": {"text": "First part. ++  ++ Second part."}},
        "Geography": {"Climate": {"text": "arid"}, "Terrain": "not an object",
                      "Elevation extremes": {"highest point": {"text": "Mount X 2,229 m"}}},
        "Government": {"Country name": {
            "conventional short form": {"text": "Holy See (Vatican City)"},
            "conventional long form": {"text": "none"},
            "Dutch short form": {"text": "Curacao"}, "former": {"text": "Old Name"}},
            "Capital": {"name": {"text": "Melekeok"}}}})json",
        p));
    EXPECT_EQ(p.background, "First part.\nSecond part.");
    EXPECT_EQ(p.climate, "arid");
    EXPECT_EQ(p.terrain, ""); // a value of the wrong shape is absent, not a failure
    EXPECT_EQ(p.highest, "Mount X 2,229 m");
    EXPECT_EQ(p.capital, "Melekeok");
    // The set makes the check independent of the order in which names are found. "Holy See
    // (Vatican City)" counts twice, whole and as the part in brackets; the filler "none" and the
    // name under "former" give no entry, while "Dutch short form" does.
    const std::set<std::string> names(p.names.begin(), p.names.end());
    EXPECT_EQ(
        names, (std::set<std::string> { "Curacao", "Holy See (Vatican City)", "Vatican City" }));

    // Area and government type; a climate split by part of the country is its first part's.
    FactbookProfile split;
    // Both "total" and "land" are given, and the total is the one kept. The climate has no "text"
    // of its own, so the first part's text is taken and the part's name is added in brackets:
    // "mild" becomes "mild (metropolitan Zed)".
    ASSERT_TRUE(ParseFactbookProfile(R"json({
        "Introduction": {"Background": {"text": "A country."}},
        "Geography": {"Area": {"total": {"text": "643,801 sq km"}, "land": {"text": "1 sq km"}},
            "Climate": {"metropolitan Zed": {"text": "mild"}, "Ayland": {"text": "tropical"}}},
        "Government": {"Government type": {"text": "republic"}}})json",
        split));
    EXPECT_EQ(split.area, "643,801 sq km");
    EXPECT_EQ(split.government, "republic");
    EXPECT_EQ(split.climate, "mild (metropolitan Zed)");

    // Unlike the misplaced "Terrain" string above, these inputs fail as a whole: nothing at all, a
    // list or null in place of the object, a section that is a number, and JSON that breaks off.
    // The caller has only the return value to tell them from a profile with a few absent values.
    for (const char* bad : { "", "[1,2]", "{\"Introduction\": 3}", "{\"Government\": [", "null" }) {
        FactbookProfile none;
        EXPECT_FALSE(ParseFactbookProfile(bad, none)) << bad;
    }
}

TEST(ContentArticlesTest, AValueGivenPerPartOfACountryGivesItsFirstPartNamed)
{
    FactbookProfile p;
    // "French Guiana" sorts before "metropolitan France", so a JSON container that orders its keys
    // would yield "hills (French Guiana)". Under "Natural hazards" the number in "note" is passed
    // over and the next part with a text is used; a climate whose only part has no text stays
    // empty.
    ASSERT_TRUE(ParseFactbookProfile(R"json({
        "Introduction": {"Background": {"text": "B."}},
        "Geography": {
            "Terrain": {"metropolitan France": {"text": "plains"}, "French Guiana": {"text": "hills"}},
            "Natural hazards": {"note": 3, "mainland": {"text": "flooding"}},
            "Environment - current issues": {"text": "acid rain"},
            "Climate": {"empty": {}}}})json",
        p));
    EXPECT_EQ(p.terrain, "plains (metropolitan France)"); // the file's order, not the names'
    EXPECT_EQ(p.hazards, "flooding (mainland)");
    EXPECT_EQ(p.environment, "acid rain");
    EXPECT_EQ(p.climate, "");
}

TEST(ContentArticlesTest, OnlyInstancesOfPlaceClassesAreRead)
{
    // Each line holds an offset, a file number, a type, a word count, the words each with an id, a
    // pointer count, the pointers, and the gloss after the bar. "@i" marks an instance of the
    // class at the given offset. Mont Blanc points to a line that comes after it, so a class must
    // be recognised wherever its line stands.
    const std::string data
        = "  1 This software and database is being provided to you | licence header\n"
          "08524735 15 n 02 city 0 metropolis 0 000 | a large and densely populated urban area\n"
          "08832269 15 n 02 Canberra 0 Australian_capital 0 001 @i 08524735 n 0000 | the capital "
          "of Australia; located in southeastern Australia  \n"
          "09000001 18 n 01 Adelaide 0 001 @i 09999999 n 0000 | a writer\n" // class not read
          "09000002 15 n 01 Mont_Blanc(a) 0 001 @i 09000003 n 0000 | the highest peak; "
          "\"an example\"\n"
          "09000003 17 n 01 mountain_peak 0 000 | the top of a mountain\n"
          "09000004 15 n 05 Short 0 002 @i 08524735 n 0000 | truncated\n" // more words than given
          "09000005 15 n 01 Gap 0 009 @i 08524735 n 0000 | pointer count past the end\n";
    const std::vector<LexicalPlace> places = ParseWordNetPlaces(data);
    // Only Canberra and Mont Blanc remain. The two class lines have no instance pointer and so are
    // no places themselves, and the two lines whose counts disagree with their content are dropped
    // without ending the read. The check is an ASSERT because the lines below index the result.
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].names, (std::vector<std::string> { "Canberra", "Australian capital" }));
    EXPECT_EQ(places[0].kind, LexicalPlace::kCity);
    EXPECT_EQ(places[0].gloss, "the capital of Australia; located in southeastern Australia");
    // Underscores become spaces and the "(a)" marker goes. The gloss is cut where the quoted
    // example begins, yet Canberra's gloss keeps its semicolon because what follows there is not a
    // quotation.
    EXPECT_EQ(places[1].names, (std::vector<std::string> { "Mont Blanc" }));
    EXPECT_EQ(places[1].kind, LexicalPlace::kMountain);
    EXPECT_EQ(places[1].gloss, "the highest peak");
}

TEST(ContentArticlesTest, ShortenedKeepsWholeSentencesOrCutsAfterAWord)
{
    // Budgets count bytes, and the ellipsis is the single Windows-1252 byte 0x85, included in the
    // budget. For the Cook text, "Taken by Capt. James Cook in" is 28 bytes and 29 with the
    // ellipsis; adding " the" would make 33, over the 30 allowed. The text without a space is cut
    // inside the word: nine letters plus the ellipsis fill its budget of 10.
    const struct {
        const char* text;
        size_t budget;
        const char* kept;
    } cases[] = {
        { "Short enough.", 40, "Short enough." },
        { "First sentence here. Second sentence is longer.", 30, "First sentence here." },
        // "Capt." is no sentence end; without one far enough in, cut after a word.
        { "Taken by Capt. James Cook in the year of 1770 and more", 30,
            "Taken by Capt. James Cook in\x85" },
        { "English 76.8%, Mandarin 1.6%, Italian 1.4%", 26, "English 76.8%, Mandarin\x85" },
        { "Paragraph one ends.\nParagraph two goes on and on", 30, "Paragraph one ends." },
        { "Nowordbreakatallinthislongtext", 10, "Nowordbre\x85" },
    };
    for (const auto& c : cases) {
        std::string kept = Shortened(c.text, c.budget);
        EXPECT_EQ(kept, c.kept) << c.text;
        EXPECT_LE(kept.size(), c.budget) << c.text;
    }
    // The gloss arrives as UTF-8 and leaves as Windows-1252, with a capital first letter and a
    // closing full stop. The literals are split before "A" because a hex escape takes in every hex
    // digit that follows, so \x9CA would be read as one escape.
    EXPECT_EQ(GlossSentence("the capital of \xE2\x80\x9C"
                            "A\xE2\x80\x9D"),
        "The capital of \x93"
        "A\x94.");
    // Braces become round brackets because a brace opens a formatting mark such as {\b in article
    // text. The full stop already there is not doubled.
    EXPECT_EQ(GlossSentence("{odd} text."), "(odd) text.");
}

TEST(ContentArticlesTest, FamilyNamesInCapitalsReadAsNamesButAbbreviationsStay)
{
    // The profile is filled by hand, so this covers the article maker without the JSON reader. The
    // words in capitals cover the cases that are easy to confuse: a numeral after a name
    // (ELIZABETH II), a surname of two words, a hyphenated one where both halves keep a capital,
    // and one that ends the text with nothing after it.
    FactbookProfile p;
    p.background = "In 1770 Capt. James COOK met Queen ELIZABETH II, the IMF and Enrique PENA "
                   "NIETO. The UAE, NATO and President SASSOU-NGUESSO agreed; Ellen JOHNSON";
    // Here capitals follow ordinary capitalised words, "Island's GDP" and "Belgian GDP". A rule
    // that treated any capitals after a capitalised word as a surname would turn them into "Gdp".
    p.economy = "Following US aid after World War II. Real GDP grew; the Island's GDP and "
                "Belgian GDP too.";
    const std::vector<ProfileArticle> articles = CountryArticles(p);
    // Two articles, because only the background and the economy were filled in: a section without
    // any facts is left out rather than written with a bare heading.
    ASSERT_EQ(articles.size(), 2u);
    EXPECT_EQ(articles[0].text,
        "{\\bBackground}\nIn 1770 Capt. James Cook met Queen Elizabeth II, the IMF and Enrique "
        "Pena Nieto. The UAE, NATO and President Sassou-Nguesso agreed; Ellen Johnson");
    EXPECT_EQ(articles[1].section, "Economy");
    EXPECT_EQ(articles[1].text,
        "{\\bEconomy}\nFollowing US aid after World War II. Real GDP grew; the Island's GDP "
        "and Belgian GDP too.");
}

// The content model built from the fetched open data, once for all the tests below.
class RealArticles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Both objects are created before loading is tried, so SetUp can read s_model->places even
        // when the sources are absent; the model then simply stays empty.
        s_sources = new CSourceSet;
        s_model = new ContentModel;
        if (s_sources->Load(fs::path(ATLAS_SOURCE_DIR) / "build/sources")
            && !s_sources->factbook.empty() && !s_sources->lexicon.empty()) {
            // The order matters: the planner is handed the model that the catalogue has just
            // filled with places. The tests below read the places and records that the two leave
            // there.
            CPlaceCatalog(*s_sources).Build(*s_model);
            CMediaPlanner(*s_sources, ClipTimes()).Plan(*s_model);
        }
    }
    static void TearDownTestSuite()
    {
        delete s_model;
        delete s_sources;
        s_model = nullptr;
        s_sources = nullptr;
    }
    void SetUp() override
    {
        // An empty place list is the sign that loading failed or that the factbook or lexicon was
        // empty. Skipping in SetUp keeps the test body from running, so the tests can rely on a
        // filled model.
        if (s_model->places.empty())
            // Reason: the articles are read from the fetched open data; ./test fetches it, and
            // only a machine with no package registry reachable runs without it.
            GTEST_SKIP() << "sources not fetched (scripts/fetch-sources)";
    }

    // The text records of a place's text view, in the order they were decided.
    static std::vector<const Record*> TextRecords(
        const std::string& view, const std::string& caption)
    {
        // The pointers lead into s_model->records, so they hold only while that vector is left
        // alone. The tests just read it.
        std::vector<const Record*> found;
        // The kind must be exactly the one value "TX", while the view may stand anywhere in the
        // record's list. The caption is tested for being empty before its first item is read.
        for (const Record& r : s_model->records)
            if (r.fields[kKind] == std::vector<std::string> { "TX" } && !r.fields[kCaption].empty()
                && r.fields[kCaption][0] == caption
                && std::find(r.views.begin(), r.views.end(), view) != r.views.end())
                found.push_back(&r);
        return found;
    }

    static CSourceSet* s_sources;
    static ContentModel* s_model;
};

CSourceSet* RealArticles::s_sources = nullptr;
ContentModel* RealArticles::s_model = nullptr;

TEST_F(RealArticles, EveryCountryHasItsOwnProfileOrIsAKnownAbsence)
{
    // The factbook profiles these under another country or not at all: Åland (Finland), the
    // Caribbean Netherlands (the Netherlands), France's overseas departments, the Palestinian
    // Territory (the West Bank and the Gaza Strip apart), and two states that no longer exist.
    const std::set<std::string> absent
        = { "AX", "BQ", "GF", "GP", "MQ", "RE", "YT", "PS", "CS", "AN" };
    CPlaceTexts texts(*s_sources);
    // Keyed by the profile's address, so two country codes that are led to the same profile
    // collide here even though each lookup on its own looks successful.
    std::map<const FactbookProfile*, std::string> owner;
    for (const CountryInfo& info : s_sources->countries) {
        const FactbookProfile* profile = texts.ProfileOf(info.code);
        // Comparing the two truths checks both directions: a country in the list above must have
        // no profile, and every other country must have one.
        EXPECT_EQ(profile == nullptr, absent.count(info.code) == 1)
            << info.code << " " << info.name;
        if (profile == nullptr)
            continue;
        // When the profile already has an owner, emplace leaves the entry as it was and returns
        // it, so the message can name both countries.
        auto [at, fresh] = owner.emplace(profile, info.code);
        EXPECT_TRUE(fresh) << profile->file << " for " << at->second << " and " << info.code;
    }
    // The factbook names its files by its own two-letter codes, which often clash with the ISO
    // codes used here. Taking the ISO code as the file name would give Australia (AU) the file
    // au.json, which is Austria's, and would give CG the file cg.json, which belongs to CD.
    const struct {
        const char* country;
        const char* file;
    } codes[] = { { "AU", "australia-oceania/as.json" }, { "AT", "europe/au.json" },
        { "DE", "europe/gm.json" }, { "CI", "africa/iv.json" },
        { "VG", "central-america-n-caribbean/vi.json" },
        { "VI", "central-america-n-caribbean/vq.json" }, { "CD", "africa/cg.json" },
        { "CG", "africa/cf.json" }, { "CW", "central-america-n-caribbean/cc.json" } };
    for (const auto& c : codes) {
        const FactbookProfile* profile = texts.ProfileOf(c.country);
        ASSERT_NE(profile, nullptr) << c.country;
        EXPECT_EQ(profile->file, c.file) << c.country;
    }
}

TEST_F(RealArticles, AustraliaHasTheFourSectionsOfItsProfile)
{
    const std::vector<const Record*> articles = TextRecords("AUTX", "Australia");
    const char* sections[] = { "Background", "Geography", "People and Society", "Economy" };
    const char* words[] = { "Prehistoric settlers", "Location:", "Population:", "services sector" };
    std::vector<const Record*> listed;
    // Records with a continuation value are left aside, so the count below is of sections and not
    // of the records they may be spread over.
    for (const Record* r : articles)
        if (r->fields[kContinuation].empty())
            listed.push_back(r);
    ASSERT_EQ(listed.size(), 4u);
    // The index ties each record to its section, so the order of the four is checked along with
    // their headings and a phrase from each body.
    for (size_t i = 0; i < 4; ++i) {
        const std::string& body = listed[i]->fields[kBody][0];
        EXPECT_TRUE(body.starts_with(std::string("{\\b") + sections[i] + "}\n")) << body;
        EXPECT_NE(body.find(words[i]), std::string::npos) << sections[i];
        // A few pages of the text view, never the whole profile.
        EXPECT_LT(body.size(), 1400u) << sections[i];
    }
    EXPECT_NE(listed[1]->fields[kBody][0].find("Kosciuszko"), std::string::npos);
    // Only the first stands in the gazetteer's lists; the others are reached from it.
    EXPECT_NE(std::find(listed[0]->views.begin(), listed[0]->views.end(), "W0F0"),
        listed[0]->views.end());
    EXPECT_EQ(listed[2]->views, std::vector<std::string> { "AUTX" });
}

TEST_F(RealArticles, GlossesOpenTheArticlesOfTheirPlacesOnly)
{
    const struct {
        const char* view;
        const char* caption;
        const char* opening; // empty: the place has no gloss and keeps the facts
    } cases[] = {
        { "AUTX", "Canberra", "The capital of Australia; located in southeastern Australia." },
        // Three Adelaides: the Australian one is confirmed by its country.
        { "AUTX", "Adelaide", "The state capital of South Australia" },
        { "FRTX", "Paris", "The capital and largest city of France" },
        { "WWTX", "Aconcagua", "The highest mountain in the western hemisphere" },
    };
    for (const auto& c : cases) {
        // Records of any kind are taken, since the cases mix country views with the world view;
        // the first match is the one examined.
        std::vector<const Record*> found;
        for (const Record& r : s_model->records)
            if (!r.fields[kCaption].empty() && r.fields[kCaption][0] == c.caption
                && std::find(r.views.begin(), r.views.end(), c.view) != r.views.end())
                found.push_back(&r);
        ASSERT_FALSE(found.empty()) << c.caption;
        const std::string& body = found[0]->fields[kBody][0];
        const std::string title = std::string("{\\b") + c.caption + "}\n\n";
        // This has to hold before the substr below, which throws when its start lies past the end
        // of the body. The title is followed by an empty line here, where a country section has a
        // single line break.
        ASSERT_TRUE(body.starts_with(title)) << body;
        EXPECT_EQ(body.substr(title.size(), std::strlen(c.opening)), c.opening) << c.caption;
    }
}

TEST_F(RealArticles, NatureTextsQuoteTheFactbookOfTheirLandOrOcean)
{
    // The loop skips every other kind of record and would pass with none left, so this count and
    // the set of quoted captions are checked after it.
    size_t nature = 0;
    std::set<std::string> quoted;
    for (const Record& r : s_model->records) {
        if (r.fields[kKind] != std::vector<std::string> { "WWTX" })
            continue;
        ++nature;
        const std::string& body = r.fields[kBody][0];
        const std::string& caption = r.fields[kCaption][0];
        EXPECT_EQ(body.find("the atlas shows where they are"), std::string::npos);
        // Every page goes on past what the place is with its land's or ocean's facts.
        EXPECT_NE(body.find("{\\bTerrain:}"), std::string::npos) << caption;
        EXPECT_NE(body.find("{\\bEnvironment - current issues:}"), std::string::npos) << caption;
        const struct {
            const char* caption;
            const char* quoted;
        } quotes[] = {
            { "Indian Ocean", "third largest of the world's five oceans" },
            { "Mont Blanc", "{\\bFrance}\n{\\bTerrain:} Mostly flat plains" }, // metropolitan
            { "Sargasso Sea", "{\\bAtlantic Ocean}" },
            { "Alps Mountains", "A large mountain system" }, // the gloss of "Alps"
        };
        // The captions go into a set, so a place with several records counts once, and the final
        // size of four shows that each of the four places was met.
        for (const auto& q : quotes)
            if (caption == q.caption) {
                EXPECT_NE(body.find(q.quoted), std::string::npos) << body;
                quoted.insert(caption);
            }
    }
    EXPECT_GT(nature, 0u);
    EXPECT_EQ(quoted.size(), 4u);
}

// Every country has one profile: its name and its facts, the factbook's where it has them.
TEST_F(RealArticles, EveryCountryHasOneProfileWithTheFactbooksFacts)
{
    // Counting by name and comparing with the number of "CN" places checks both sides: a missing
    // profile makes the sizes differ, and a second one for the same name gives a count of two.
    std::map<std::string, int> profiles; // by the country's display name
    size_t countries = 0;
    for (const Place& place : s_model->places)
        countries += place.feature == "CN";
    for (const Record& r : s_model->records) {
        if (r.fields[kKind] != std::vector<std::string> { "CP" })
            continue;
        ++profiles[r.fields[kName][0]];
        ASSERT_FALSE(r.fields[kCaption].empty());
        EXPECT_EQ(r.fields[kCaption][0], "{\\b" + r.fields[kName][0] + "}");
        EXPECT_GE(r.fields[kBody].size(), 3u) << r.fields[kName][0];
        for (const std::string& line : r.fields[kBody])
            EXPECT_FALSE(line.empty()) << r.fields[kName][0]; // an empty item ends the lines
    }
    EXPECT_EQ(profiles.size(), countries);
    for (const auto& [name, count] : profiles)
        EXPECT_EQ(count, 1) << name;

    // These lines must match whole, label and value, but may stand anywhere in the body. France's
    // area shows the total first and then the part for metropolitan France.
    const struct {
        const char* country;
        std::vector<std::string> lines;
    } cases[] = {
        { "France",
            { "{\\bCapital:} Paris", "{\\bGovernment:} republic",
                "{\\bArea:} 643,801 sq km; 551,500 sq km (metropolitan France)",
                "{\\bCurrency:} Euro (EUR)", "{\\bHighest point:} Mont Blanc 4,807 m" } },
        { "India", { "{\\bGovernment:} federal republic" } },
    };
    for (const auto& c : cases) {
        const Record* found = nullptr;
        for (const Record& r : s_model->records)
            if (r.fields[kKind] == std::vector<std::string> { "CP" }
                && r.fields[kName][0] == c.country)
                found = &r;
        ASSERT_NE(found, nullptr) << c.country;
        const auto& body = found->fields[kBody];
        for (const std::string& line : c.lines)
            EXPECT_NE(std::find(body.begin(), body.end(), line), body.end()) << line;
        // For these facts only the label is looked for, so the test does not depend on the wording
        // or figures of the values.
        for (const char* label : { "Population:", "Languages:", "Religions:", "Climate:" })
            EXPECT_TRUE(std::any_of(body.begin(), body.end(),
                [&](const std::string& l) { return l.find(label) != std::string::npos; }))
                << c.country << " " << label;
    }
}

TEST_F(RealArticles, RenamedPlacesKeepTheirFormerNamesForTheSearchAndProfilesTheCapitalRow)
{
    bool ivoryCoast = false;
    for (const Record& r : s_model->records) {
        // The first name is the one displayed and the later ones are further names for the search.
        // 0xF4 is the Windows-1252 circumflexed o, the encoding in which the model keeps its
        // names.
        const auto& names = r.fields[kName];
        if (names.size() > 1 && names[0] == "C\xF4te d'Ivoire" && names[1] == "Ivory Coast")
            ivoryCoast = true;
        // The profile must name the capital that the place catalogue settled on for Palau,
        // Ngerulmud, as a whole line of its body.
        if (r.fields[kKind] == std::vector<std::string> { "CP" } && names[0] == "Palau") {
            const auto& body = r.fields[kBody];
            EXPECT_NE(std::find(body.begin(), body.end(), "{\\bCapital:} Ngerulmud"), body.end());
        }
    }
    EXPECT_TRUE(ivoryCoast);
}

} // namespace
