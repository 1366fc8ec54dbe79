#include "gazetteer/FindRow.h"

#include "database/CAtlasDataBase.h"
#include "gazetteer/Normalize.h"
#include "platform/system/AsciiCase.h"

namespace gazetteer {
namespace {

constexpr int kSearchNameField = 3;

// −1, 0 or 1 as name sorts before, equal to or after key, ASCII letters compared in lower case.
int CompareName(const CString& name, const CString& key)
{
    if (name.IsEmpty())
        return -1;
    int length = name.GetLength() < key.GetLength() ? name.GetLength() : key.GetLength();
    for (int i = 0; i < length; ++i) {
        unsigned char a = static_cast<unsigned char>(platform::system::LowerAscii(name[i]));
        unsigned char b = static_cast<unsigned char>(platform::system::LowerAscii(key[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (name.GetLength() == key.GetLength())
        return 0;
    return name.GetLength() < key.GetLength() ? -1 : 1;
}

CString ProbeName(CAtlasDataBase& database, CCharMap& charMap, int row)
{
    return Normalize(charMap, database.GetField(row, kSearchNameField, 0));
}

} // namespace

// A probe that meets a row without a name steps on to the next named row of the range; when
// the rest of the range has no names it counts as lying before the key.
int FindRow(CAtlasDataBase* database, CCharMap& charMap, const CString& key)
{
    if (database == nullptr)
        return 0;
    int count = database->GetCount();
    if (count <= 0)
        return 0;
    int lo = 0;
    int hi = count - 1;
    int last = 0;
    int mid = 0;
    while (lo <= hi) {
        mid = (lo + hi) / 2;
        int probe = mid;
        CString name = ProbeName(*database, charMap, probe);
        while (name.IsEmpty() && probe < hi)
            name = ProbeName(*database, charMap, ++probe);
        if (name.IsEmpty()) {
            last = -1;
            mid = hi;
            lo = hi + 1;
            continue;
        }
        last = CompareName(name, key);
        if (last == 0)
            return probe;
        if (last < 0)
            lo = probe + 1;
        else
            hi = mid - 1;
        mid = probe;
    }
    if (last == -1 && mid < count - 1) {
        ++mid;
        while (mid < count - 1 && ProbeName(*database, charMap, mid).IsEmpty())
            ++mid;
    }
    return mid;
}

} // namespace gazetteer
