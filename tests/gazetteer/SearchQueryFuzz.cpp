// The search dialog's query over any typed text: what the dialog reads of the box always
// makes a well-formed query of any-field word tests, one per word, so nothing typed can name
// a field or add syntax of its own.
#include "dbms/CQuery.h"
#include "gazetteer/CSearchDialog.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string typed(reinterpret_cast<const char*>(data), size);
    typed = typed.substr(0, typed.find('\0')).substr(0, CSearchDialog::kTextBuffer - 1);
    const CString query = CSearchDialog::BuildQuery(typed.c_str());
    const size_t words = CSearchDialog::NextWord(typed.c_str()).size();
    if (words == 0) {
        if (!query.IsEmpty())
            std::abort();
        return 0;
    }
    dbms::CQuery parsed;
    if (!parsed.Parse(static_cast<LPCSTR>(query)) || parsed.Tests().size() != words)
        std::abort();
    for (const dbms::QueryTest& test : parsed.Tests())
        if (!test.anyWord || test.text.find('"') != std::string::npos)
            std::abort();
    return 0;
}
