#pragma once

// A growable array of pointers to objects it does not own; a derived class that owns its
// elements deletes them itself.

#include "framework/CTypedArray.h"

class CObArray : public CTypedArray<CObject*> {
    DECLARE_DYNAMIC(CObArray)
};
