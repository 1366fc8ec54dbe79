// Record blobs and posting lists come from the database file: any bytes must decode or be
// refused, and a decoded record must only hand out bytes it holds.
#include "dbms/CRecordData.h"
#include "dbms/Postings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string blob(reinterpret_cast<const char*>(data), size);
    dbms::CRecordData record;
    if (record.Decode(blob)) {
        size_t total = 0;
        for (uint32_t field = 0; field <= record.FieldCount(); ++field)
            for (int item = -1; item <= record.ItemCount(field); ++item)
                total += record.Item(field, item).size();
        if (total > size)
            std::abort();
    }
    std::vector<uint32_t> ids;
    if (dbms::AppendPostings(blob, ids) && ids.size() * 4 != size)
        std::abort();
    return 0;
}
