/*
 * Picks one backend per process and answers what the buttons of a message box type are. Active and
 * DisplayOpened both go through Chosen, so whichever is called first creates the backend and the
 * other sees the same result.
 */
#include "platform/backend/Backend.h"

#include "platform/WinUser.h"
#include "platform/backend/headless/CHeadlessBackend.h"
#include "platform/backend/sdl/SdlBackendFactory.h"

#include <cstdlib>
#include <cstring>

namespace platform::backend {

namespace {

struct CChosenBackend {
    std::unique_ptr<CBackend> backend;
    std::string problem; // why the display asked for is not there; empty when it is
};

const CChosenBackend& Chosen()
{
    static const CChosenBackend chosen = [] {
        CChosenBackend c;
        const char* name = std::getenv("ATLAS_BACKEND");
        if (!name || std::strcmp(name, "headless") != 0)
            c.backend = CreateSdlBackend(c.problem);
        // Reached when headless was asked for, with problem empty, and also when SDL could not
        // open, with problem saying why. The backend pointer is therefore set either way.
        if (!c.backend)
            c.backend = std::make_unique<headless::CHeadlessBackend>();
        return c;
    }();
    return chosen;
}

} // namespace

CBackend& Active()
{
    return *Chosen().backend;
}

bool DisplayOpened(std::string& problem)
{
    problem = Chosen().problem;
    return problem.empty();
}

int MessageBoxButtons(UINT type, int ids[3])
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        ids[0] = IDOK, ids[1] = IDCANCEL;
        return 2;
    case MB_ABORTRETRYIGNORE:
        ids[0] = IDABORT, ids[1] = IDRETRY, ids[2] = IDIGNORE;
        return 3;
    case MB_YESNOCANCEL:
        ids[0] = IDYES, ids[1] = IDNO, ids[2] = IDCANCEL;
        return 3;
    case MB_YESNO:
        ids[0] = IDYES, ids[1] = IDNO;
        return 2;
    case MB_RETRYCANCEL:
        ids[0] = IDRETRY, ids[1] = IDCANCEL;
        return 2;
    default:
        ids[0] = IDOK;
        return 1;
    }
}

int DefaultMessageBoxButton(UINT type)
{
    int ids[3] = {};
    int count = MessageBoxButtons(type, ids);
    // The default button's index sits in bits 8 to 11: MB_YESNO with MB_DEFBUTTON2 (0x100) gives
    // 1, so IDNO. An index past the last button falls back to the first.
    int index = static_cast<int>((type & MB_DEFMASK) >> 8);
    return ids[index < count ? index : 0];
}

} // namespace platform::backend
