#pragma once

// A growable array of 16-bit values.

#include "framework/CTypedArray.h"

class CWordArray : public CTypedArray<WORD> {
    DECLARE_DYNAMIC(CWordArray)
};
