#pragma once

// A growable array of 32-bit values.

#include "framework/CTypedArray.h"

class CDWordArray : public CTypedArray<DWORD> {
    DECLARE_DYNAMIC(CDWordArray)
};
