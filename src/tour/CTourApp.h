#pragma once

// The guided tour program: started by the atlas's Guided Tour command in the atlas's data
// folder, it reads the tour's stops from the data set and drives the running atlas through the
// module message until the user stops it.

#include "framework/CWinApp.h"

class CTourApp : public CWinApp {
public:
    CTourApp()
        : CWinApp("Guided Tour")
    {
    }

    BOOL InitInstance() override;
};
