#pragma once

// The tables of a content database file, shared by the writer and the reader.
//
// records    every record's fields as one blob (CRecordData); id 1 … N
// views      named views: a view whose rows are the records first … first + count − 1 in that
//            order keeps no rows of its own; the others list theirs in view_rows
// view_rows  (view, pos) → record, and through its second index record → pos
// links      a record's link into a target view, as the target's row
// fields     the document's field names: flags say whether the field's items are indexed for
//            field tests and whether its words go into the full-text index
// items      (field, item text, record) for the indexed fields
// postings   folded word → the ascending ids (u32 little-endian) of the records that hold it

namespace dbms::schema {

inline constexpr const char* kFormat = "KestrelAtlasContent";
inline constexpr int kVersion = 1;

inline constexpr int kFieldItems = 1; // field tests may name this field
inline constexpr int kFieldWords = 2; // its words are in the full-text index

inline constexpr const char* kCreate
    = "CREATE TABLE meta(key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
      "CREATE TABLE fields(number INTEGER PRIMARY KEY, name TEXT NOT NULL, flags INTEGER NOT NULL);"
      "CREATE TABLE records(id INTEGER PRIMARY KEY, data BLOB NOT NULL);"
      "CREATE TABLE views(id INTEGER PRIMARY KEY, name TEXT NOT NULL, count INTEGER NOT NULL,"
      " first INTEGER);"
      "CREATE TABLE view_rows(view INTEGER, pos INTEGER, record INTEGER, PRIMARY KEY(view, pos))"
      " WITHOUT ROWID;"
      "CREATE TABLE links(record INTEGER, target INTEGER, pos INTEGER,"
      " PRIMARY KEY(record, target)) WITHOUT ROWID;"
      "CREATE TABLE items(field INTEGER, value BLOB, record INTEGER,"
      " PRIMARY KEY(field, value, record)) WITHOUT ROWID;"
      "CREATE TABLE postings(word BLOB PRIMARY KEY, records BLOB NOT NULL) WITHOUT ROWID;";

// Built after the rows are in, which is faster than keeping them up to date while inserting.
inline constexpr const char* kIndexes = "CREATE INDEX view_rows_record ON view_rows(view, record);";

} // namespace dbms::schema
