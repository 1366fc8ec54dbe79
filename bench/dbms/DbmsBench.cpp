// The gazetteer's name search, view switching, field reads and the free-text search of the
// content database, each beside the plain SQLite query that does the same over the same rows
// of the largest view ("W0F0"): a binary search of single-row statements, one FTS5 query, one
// LIKE scan.
#include "SqliteCalls.h"
#include "database/CAtlasDataBase.h"
#include "gazetteer/CCharMap.h"
#include "gazetteer/FindRow.h"
#include "gazetteer/Normalize.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The data the benchmarks share: the content database, the queries drawn from it and the SQLite
// copy of its rows. `ready` stays false if the database or the baseline can't be set up, and the
// benchmarks then skip themselves.
struct World {
    std::string path;
    CAtlasDataBase db;
    CCharMap map;
    std::vector<std::string> searchNames; // field 3 of W0F0, in row order
    std::vector<std::string> names; // field 2, the display names
    std::vector<std::string> prefixes; // what a user has typed: 3 to 6 letters of a name
    std::vector<std::pair<std::string, std::string>> wordPairs;
    std::vector<std::string> likeWords;
    sqlite3* baseline = nullptr;
    bool ready = false;

    World()
    {
        const char* given = std::getenv("ATLAS_BENCH_CONTENT_DB");
        path = given != nullptr ? given
                                : std::string(ATLAS_SOURCE_DIR) + "/build/data/gazette/content.db";
        if (!db.Open(path.c_str()) || !db.SetView("W0F0")) {
            std::fprintf(stderr, "dbms_bench: no content database at %s\n", path.c_str());
            return;
        }
        // The character map is expected beside the database, and is loaded before MakeQueries,
        // which normalizes words through it.
        std::string folder = std::filesystem::path(path).parent_path().string();
        map.Load((folder + "/wordlist.map").c_str());
        // Index i in both vectors is row i of the view; MakeBaseline inserts in this order, which
        // makes it rowid i + 1.
        for (int row = 0; row < db.GetCount(); ++row) {
            searchNames.emplace_back(static_cast<LPCSTR>(db.GetField(row, 3, 0)));
            names.emplace_back(static_cast<LPCSTR>(db.GetField(row, 2, 0)));
        }
        MakeQueries();
        ready = MakeBaseline();
    }

    void MakeQueries()
    {
        // A fixed seed gives the same queries on each run over the same data, so timings can be
        // compared. Names are drawn with replacement and may repeat.
        std::mt19937 rng(42);
        while (prefixes.size() < 2000) {
            const std::string& key = searchNames[rng() % searchNames.size()];
            // 3 + rng() % 4 gives 3 to 6 bytes; a shorter key is used whole.
            prefixes.push_back(key.substr(0, std::min<size_t>(3 + rng() % 4, key.size())));
        }
        // One loop fills both lists. Each push has its own limit, so the list that is full stops
        // growing while the other catches up.
        while (wordPairs.size() < 300 || likeWords.size() < 30) {
            std::stringstream words(names[rng() % names.size()]);
            std::string a, b;
            words >> a >> b;
            // The size tests come first, so back() is not called on the empty b of a one-word
            // name. A name such as "Paris, France" is passed over because its first word ends in a
            // comma.
            if (a.size() >= 2 && b.size() >= 2 && b.back() != ',' && a.back() != ','
                && wordPairs.size() < 300)
                wordPairs.push_back({ a, b });
            // The pattern is compared with sname, the search name, so the word is normalized
            // first. Words that come out shorter than four bytes are dropped.
            std::string folded = static_cast<LPCSTR>(gazetteer::Normalize(map, a.c_str()));
            if (folded.size() >= 4 && likeWords.size() < 30)
                likeWords.push_back("%" + folded + "%");
        }
    }

    // The same rows in a plain SQLite file, laid out as the reference measurements had them.
    bool MakeBaseline()
    {
        std::string file
            = (std::filesystem::temp_directory_path() / "dbms-bench-baseline.db").string();
        // A file left by an earlier run would make CREATE TABLE fail.
        std::filesystem::remove(file);
        if (sqlite3_open(file.c_str(), &baseline) != 0)
            return false;
        // The file can be rebuilt at will, so journal and syncing are off. The BEGIN here is
        // closed by the COMMIT after the inserts, which puts them in one transaction instead of
        // one for each row.
        sqlite3_exec(baseline,
            "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;"
            "CREATE TABLE byname(rowid INTEGER PRIMARY KEY, sname TEXT, name TEXT);",
            nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(
            baseline, "INSERT INTO byname(sname, name) VALUES(?1, ?2)", -1, &insert, nullptr);
        for (size_t i = 0; i < names.size(); ++i) {
            // A null destructor tells SQLite not to copy the text, so the strings must stay
            // unchanged until the step is done.
            sqlite3_bind_text(insert, 1, searchNames[i].c_str(), -1, nullptr);
            sqlite3_bind_text(insert, 2, names[i].c_str(), -1, nullptr);
            sqlite3_step(insert);
            // A statement that has been stepped must be reset before new values can be bound.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        // sqlite3_exec stops at the first statement that fails, so 0 means the whole list ran. The
        // FTS5 table takes its text from byname and starts with an empty index; without 'rebuild'
        // a MATCH would find nothing.
        return sqlite3_exec(baseline,
                   "COMMIT; CREATE INDEX byname_sname ON byname(sname);"
                   "CREATE VIRTUAL TABLE names_fts USING fts5(name, content='byname', "
                   "content_rowid='rowid',"
                   " tokenize='unicode61 remove_diacritics 2');"
                   "INSERT INTO names_fts(names_fts) VALUES('rebuild');",
                   nullptr, nullptr, nullptr)
            == 0;
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

// Returns true when the caller must return at once. The first call also builds the World, ahead of
// the timed loop.
bool Skip(benchmark::State& state)
{
    if (TheWorld().ready)
        return false;
    state.SkipWithError("no content database (see bench/dbms/CMakeLists.txt)");
    return true;
}

void BM_FindRowLargestView(benchmark::State& state)
{
    if (Skip(state))
        return;
    World& w = TheWorld();
    // The database object is shared and other benchmarks change its view, so the view is set again
    // here.
    w.db.SetView("W0F0");
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            gazetteer::FindRow(&w.db, w.map, w.prefixes[i++ % w.prefixes.size()].c_str()));
}

// With argument 0 each probe runs in its own implicit transaction; with 1 the probes of a search
// share one, which saves taking and releasing the file lock for each. A table of 100,000 rows
// needs at most 17 probes.
void BM_SqliteBinarySearch17Probes(benchmark::State& state)
{
    if (Skip(state))
        return;
    World& w = TheWorld();
    bool transaction = state.range(0) != 0;
    sqlite3_stmt* probe = nullptr;
    sqlite3_prepare_v2(
        w.baseline, "SELECT sname FROM byname WHERE rowid = ?1", -1, &probe, nullptr);
    long rows = static_cast<long>(w.names.size());
    size_t i = 0;
    for (auto _ : state) {
        const std::string& key = w.prefixes[i++ % w.prefixes.size()];
        if (transaction)
            sqlite3_exec(w.baseline, "BEGIN", nullptr, nullptr, nullptr);
        // The range is half open and counts rowids from 1. lo ends on the first row whose name is
        // not below the key, or on rows + 1 if there is none. With 8 rows the first probe is 5,
        // and the next is 7 if row 5 is below the key, otherwise 3. This relies on the rows being
        // in strcmp order.
        long lo = 1, hi = rows + 1;
        while (lo < hi) {
            long mid = lo + (hi - lo) / 2;
            sqlite3_bind_int64(probe, 1, mid);
            sqlite3_step(probe);
            // The column's text is valid only until the statement is reset or stepped, so it is
            // compared first.
            int order = std::strcmp(
                reinterpret_cast<const char*>(sqlite3_column_text(probe, 0)), key.c_str());
            sqlite3_reset(probe);
            (order < 0 ? lo : hi) = order < 0 ? mid + 1 : mid;
        }
        if (transaction)
            sqlite3_exec(w.baseline, "COMMIT", nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(lo);
    }
    sqlite3_finalize(probe);
}

void BM_SetViewThenGetCount(benchmark::State& state)
{
    if (Skip(state))
        return;
    World& w = TheWorld();
    // The modulus in the loop must match the length of this list.
    const char* views[] = { "W0F0", "FRF0", "USC3", "XEF0", "W0C4", "W0CP", "DETX", "PRONLINK" };
    size_t i = 0;
    for (auto _ : state) {
        w.db.SetView(views[i++ % 8]);
        benchmark::DoNotOptimize(w.db.GetCount());
    }
}

void BM_GetFieldOnTheHeldRecord(benchmark::State& state)
{
    if (Skip(state))
        return;
    World& w = TheWorld();
    w.db.SetView("W0F0");
    // This first read happens outside the timing, so the loop asks again for the row that was read
    // last.
    w.db.GetField(1234, 2, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(w.db.GetField(1234, 2, 0));
}

void BM_SearchTwoWords(benchmark::State& state)
{
    if (Skip(state))
        return;
    World& w = TheWorld();
    w.db.SetView("W0F0");
    size_t i = 0;
    for (auto _ : state) {
        const auto& [a, b] = w.wordPairs[i++ % w.wordPairs.size()];
        // For the words New and York this gives * {{ "New" and * {{ "York". Building the string is
        // part of the measured time.
        std::string query = "* {{ \"" + a + "\" and * {{ \"" + b + "\"";
        w.db.Search(query.c_str());
        benchmark::DoNotOptimize(w.db.GetCount());
    }
    w.db.Search("");
}

// Runs the statement to its end, reading the id of each row found, and resets it for the next
// binding. The argument is bound without a copy; a temporary passed by the caller lives until this
// call returns, which is long enough.
void StepAll(sqlite3_stmt* statement, const std::string& argument)
{
    sqlite3_bind_text(statement, 1, argument.c_str(), -1, nullptr);
    while (sqlite3_step(statement) == sqlitecalls::kRow)
        benchmark::DoNotOptimize(sqlite3_column_int64(statement, 0));
    sqlite3_reset(statement);
}

void BM_SqliteFts5TwoWords(benchmark::State& state)
{
    if (Skip(state))
        return;
    World& w = TheWorld();
    sqlite3_stmt* match = nullptr;
    sqlite3_prepare_v2(w.baseline, "SELECT rowid, name FROM names_fts WHERE names_fts MATCH ?1", -1,
        &match, nullptr);
    size_t i = 0;
    for (auto _ : state) {
        const auto& [a, b] = w.wordPairs[i++ % w.wordPairs.size()];
        // Two quoted strings side by side mean that both must occur. The quotes keep characters
        // such as a hyphen from being read as query syntax.
        StepAll(match, "\"" + a + "\" \"" + b + "\"");
    }
    sqlite3_finalize(match);
}

// The patterns begin with %, so the index on sname can't narrow the search and the rows are
// scanned in full.
void BM_SqliteLikeScan(benchmark::State& state)
{
    if (Skip(state))
        return;
    World& w = TheWorld();
    sqlite3_stmt* like = nullptr;
    sqlite3_prepare_v2(
        w.baseline, "SELECT rowid, name FROM byname WHERE sname LIKE ?1", -1, &like, nullptr);
    size_t i = 0;
    for (auto _ : state)
        StepAll(like, w.likeWords[i++ % w.likeWords.size()]);
    sqlite3_finalize(like);
}

} // namespace

BENCHMARK(BM_FindRowLargestView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteBinarySearch17Probes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetViewThenGetCount)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetFieldOnTheHeldRecord)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_SearchTwoWords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteFts5TwoWords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteLikeScan)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
