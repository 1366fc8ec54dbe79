#pragma once

// Turns a place row into the record to show: the last place key of the row's field 0 names
// the view that holds its linked record (country profiles and pronunciations always live in
// the world-wide views). On success the database's current view is that view.

class CAtlasDataBase;

namespace database {

// The linked record's row in the database's new current view, or row unchanged.
int ResolveLink(CAtlasDataBase& database, int row);

} // namespace database
