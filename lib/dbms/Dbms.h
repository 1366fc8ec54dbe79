#pragma once

// The database and browse engines the atlas reads its content through. A browse session opens
// a document (one content database file) and makes one of its named views current; a database
// session opens a table over the document, whose counts, record fetches and queries work on
// that current view. Everything is named by 32-bit handles; 0 always means failure, and every
// call given a handle it does not know, or of the wrong kind, fails harmlessly.
//
// All calls belong to one thread. The query language is described in dbms/CQuery.h.

#include <cstdint>

using DBHANDLE = uint32_t;

// Browse engine
DBHANDLE BrowseOpenSession(const char* clientName, uint32_t reserved);
void BrowseCloseSession(DBHANDLE session);
DBHANDLE BrowseOpenDocument(DBHANDLE session, const char* fileName);
void BrowseCloseDocument(DBHANDLE session, DBHANDLE document);
// 0 when the document has no view of that name (letter case is ignored).
DBHANDLE BrowseFindView(DBHANDLE session, DBHANDLE document, const char* viewName);
// The document handle itself stands for the whole document. Nonzero on success.
uint32_t BrowseSetView(DBHANDLE session, DBHANDLE document, DBHANDLE view);
DBHANDLE BrowseGetView(DBHANDLE session, DBHANDLE document);

// For tools that list a document: its named views in file order, and a view's name (copied
// with a terminating zero when it fits; the result is the name's length).
int32_t BrowseViewCount(DBHANDLE session, DBHANDLE document);
DBHANDLE BrowseViewAt(DBHANDLE session, DBHANDLE document, int32_t index);
uint32_t BrowseViewName(
    DBHANDLE session, DBHANDLE document, DBHANDLE view, char* buffer, uint32_t length);

// Database engine
DBHANDLE DbOpenSession(const char* clientName);
void DbCloseSession(DBHANDLE session);
DBHANDLE DbOpenTable(DBHANDLE session, DBHANDLE document);
void DbCloseTable(DBHANDLE table);
// The records of the current view (or of base, when given) that match query; 0 when none do
// or the query is not understood.
DBHANDLE DbQuery(DBHANDLE table, DBHANDLE document, uint32_t reserved, DBHANDLE base,
    const char* query, uint32_t reserved2, uint32_t reserved3);
void DbFreeSelection(DBHANDLE table, DBHANDLE selection);
int32_t DbCount(DBHANDLE table, DBHANDLE document, DBHANDLE selection);
DBHANDLE DbGetRecord(DBHANDLE table, DBHANDLE document, DBHANDLE selection, int32_t row);
void DbFreeRecord(DBHANDLE record);
int16_t DbFieldItemCount(DBHANDLE record, uint32_t field);
uint16_t DbFieldItemLength(DBHANDLE record, uint32_t field, int16_t item);
// Copies at most length bytes of the item, and a terminating zero when there is room for it;
// the result is the number of text bytes copied.
uint32_t DbReadFieldItem(
    DBHANDLE record, uint32_t field, int16_t item, char* buffer, uint32_t length);
int16_t DbHasLink(DBHANDLE table, DBHANDLE view, DBHANDLE selection, int32_t row, DBHANDLE target);
// −1 when the row has no link into target.
int32_t DbFollowLink(DBHANDLE table, DBHANDLE view, DBHANDLE selection, int32_t row,
    DBHANDLE target, uint32_t reserved);
// The row, within the view the selection was made on, of its index-th record; −1 if none.
int32_t DbRecordNumber(DBHANDLE table, DBHANDLE document, DBHANDLE selection, int32_t index);
