// Any bytes as a query: the parser and the engine must either understand them or match
// nothing, and a selection they make must only hold rows of the view.
#include "DbmsTestDocument.h"
#include "dbms/CQuery.h"
#include "dbms/Dbms.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

struct Engine {
    DBHANDLE browse = 0;
    DBHANDLE document = 0;
    DBHANDLE table = 0;

    Engine()
    {
        std::string path = (std::filesystem::temp_directory_path()
            / ("dbms-query-fuzz-" + std::to_string(::getpid()) + ".db"))
                               .string();
        if (!dbmstest::WriteTestDocument(path))
            std::abort();
        browse = BrowseOpenSession("fuzz", 0);
        document = BrowseOpenDocument(browse, path.c_str());
        table = DbOpenTable(DbOpenSession("fuzz"), document);
        std::filesystem::remove(path); // the open file stays readable
        if (table == 0)
            std::abort();
    }
};

void RunIn(Engine& engine, const char* view, const std::string& query)
{
    BrowseSetView(
        engine.browse, engine.document, BrowseFindView(engine.browse, engine.document, view));
    int32_t rows = DbCount(engine.table, engine.document, 0);
    DBHANDLE hits = DbQuery(engine.table, engine.document, 0, 0, query.c_str(), 0, 0);
    for (int32_t i = 0; hits != 0 && i < DbCount(engine.table, engine.document, hits); ++i) {
        int32_t row = DbRecordNumber(engine.table, engine.document, hits, i);
        if (row < 0 || row >= rows)
            std::abort();
    }
    DbFreeSelection(engine.table, hits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Engine engine;
    std::string text(reinterpret_cast<const char*>(data), size);
    dbms::CQuery query;
    if (query.Parse(text) != !query.Tests().empty())
        std::abort();
    RunIn(engine, "W0F0", text);
    RunIn(engine, "YORKS", text);
    return 0;
}
