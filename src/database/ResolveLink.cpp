/*
 * Reads a row's last key, builds a view name from it and switches to that view if the row has a
 * link there.
 */
#include "database/ResolveLink.h"

#include "database/CAtlasDataBase.h"

namespace database {

int ResolveLink(CAtlasDataBase& database, int row)
{
    if (database.GetCount() <= row)
        return row;
    short items = database.GetFieldSize(row, 0);
    if (items < 1)
        return row;
    CString key = database.GetField(row, 0, static_cast<short>(items - 1));
    // A key "E1CP" splits into "E1" and "CP" and becomes "W0CP".
    if (key.GetLength() != 4)
        return row;
    CString region = key.Left(2);
    CString kind = key.Right(2);
    if (kind.CompareNoCase("CP") == 0 || kind.CompareNoCase("AU") == 0)
        region = "W0";
    CString name = region + kind;
    // The link must be followed before SetView, because row counts in the old view.
    int linked = database.GetLinkedRecord(name, row);
    if (linked != -1 && database.SetView(name))
        return linked;
    return row;
}

} // namespace database
