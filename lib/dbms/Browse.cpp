// The browse engine: sessions, documents and their current views.

#include "dbms/Dbms.h"
#include "dbms/HandleObjects.h"
#include "handles/Guarded.h"

#include <algorithm>
#include <cstring>

using namespace dbms;
using handles::Guarded;

namespace {

// A document handle counts only together with the session that opened it. A handle that finds no
// document object and one opened under another session both give null, so callers have one failure
// to test.
CDocumentObject* SessionDocument(DBHANDLE session, DBHANDLE document)
{
    auto* object = Handles().Get<CDocumentObject>(document);
    return object != nullptr && object->session == session ? object : nullptr;
}

// One handle per view of a document, so the same name always gives the same handle.
DBHANDLE ViewHandle(DBHANDLE document, CDocumentObject& object, int index)
{
    auto found = object.views.find(index);
    if (found != object.views.end())
        return found->second;
    // The view object is made on first request. A zero handle is not remembered, so a failed Add
    // is tried again on the next call.
    auto view = std::make_unique<CViewObject>();
    view->document = document;
    view->index = index;
    DBHANDLE handle = Handles().Add(std::move(view));
    if (handle != 0)
        object.views.emplace(index, handle);
    return handle;
}

} // namespace

DBHANDLE BrowseOpenSession(const char*, uint32_t)
{
    return Guarded<DBHANDLE>(
        0, [] { return Handles().Add(std::make_unique<CBrowseSessionObject>()); });
}

void BrowseCloseSession(DBHANDLE session)
{
    Guarded([session] {
        auto* object = Handles().Get<CBrowseSessionObject>(session);
        if (object == nullptr)
            return;
        // BrowseCloseDocument erases from the session's own list, which would invalidate a loop
        // over it, so the loop runs over a copy. The session is removed last because closing a
        // document looks it up again.
        std::vector<DBHANDLE> documents = object->documents;
        for (DBHANDLE document : documents)
            BrowseCloseDocument(session, document);
        Handles().Remove(session);
    });
}

DBHANDLE BrowseOpenDocument(DBHANDLE session, const char* fileName)
{
    return Guarded<DBHANDLE>(0, [&]() -> DBHANDLE {
        auto* owner = Handles().Get<CBrowseSessionObject>(session);
        if (owner == nullptr || fileName == nullptr)
            return 0;
        auto document = CDocument::Open(fileName);
        if (!document)
            return 0;
        auto object = std::make_unique<CDocumentObject>();
        object->session = session;
        object->document = std::move(document);
        DBHANDLE handle = Handles().Add(std::move(object));
        if (handle != 0)
            owner->documents.push_back(handle);
        return handle;
    });
}

void BrowseCloseDocument(DBHANDLE session, DBHANDLE document)
{
    CDocumentObject* object = SessionDocument(session, document);
    if (object == nullptr)
        return;
    // The map of view handles lives in the document object, so they are removed before the
    // document's own handle.
    for (const auto& [index, view] : object->views)
        Handles().Remove(view);
    if (auto* owner = Handles().Get<CBrowseSessionObject>(session))
        std::erase(owner->documents, document);
    Handles().Remove(document);
}

DBHANDLE BrowseFindView(DBHANDLE session, DBHANDLE document, const char* viewName)
{
    return Guarded<DBHANDLE>(0, [&]() -> DBHANDLE {
        CDocumentObject* object = SessionDocument(session, document);
        if (object == nullptr || viewName == nullptr)
            return 0;
        // FindView gives −1 for an unknown name, and index 0 is the whole document, which goes by
        // its own handle, so only indexes above 0 get a view handle.
        int index = object->document->FindView(viewName);
        return index > 0 ? ViewHandle(document, *object, index) : 0;
    });
}

uint32_t BrowseSetView(DBHANDLE session, DBHANDLE document, DBHANDLE view)
{
    CDocumentObject* object = SessionDocument(session, document);
    int index = ViewIndexOf(document, view);
    if (object == nullptr || index < 0)
        return 0;
    object->currentView = index;
    return 1;
}

DBHANDLE BrowseGetView(DBHANDLE session, DBHANDLE document)
{
    return Guarded<DBHANDLE>(0, [&]() -> DBHANDLE {
        CDocumentObject* object = SessionDocument(session, document);
        if (object == nullptr)
            return 0;
        return object->currentView == 0 ? document
                                        : ViewHandle(document, *object, object->currentView);
    });
}

int32_t BrowseViewCount(DBHANDLE session, DBHANDLE document)
{
    CDocumentObject* object = SessionDocument(session, document);
    // Entry 0 of Views() is the whole document and is not counted: three named views make four
    // entries and give 3.
    return object == nullptr ? 0 : static_cast<int32_t>(object->document->Views().size() - 1);
}

DBHANDLE BrowseViewAt(DBHANDLE session, DBHANDLE document, int32_t index)
{
    return Guarded<DBHANDLE>(0, [&]() -> DBHANDLE {
        CDocumentObject* object = SessionDocument(session, document);
        if (object == nullptr || index < 0 || index >= BrowseViewCount(session, document))
            return 0;
        // Callers count named views from 0, so index 0 here is entry 1 of the document's table.
        return ViewHandle(document, *object, index + 1);
    });
}

uint32_t BrowseViewName(
    DBHANDLE session, DBHANDLE document, DBHANDLE view, char* buffer, uint32_t length)
{
    CDocumentObject* object = SessionDocument(session, document);
    int index = ViewIndexOf(document, view);
    if (object == nullptr || index < 0)
        return 0;
    // The result is the name's length without its terminator, whether or not anything was copied.
    // A name of 5 characters needs a length of at least 6; with 5 nothing is written and 5 comes
    // back, so a caller can ask with a null buffer first.
    const std::string& name = object->document->Views()[index].name;
    if (buffer != nullptr && length > name.size())
        std::memcpy(buffer, name.c_str(), name.size() + 1);
    return static_cast<uint32_t>(name.size());
}
