/*
 * Defines CObArray's runtime class record, which names CObject as base and skips CTypedArray.
 */
#include "framework/CObArray.h"

IMPLEMENT_DYNAMIC(CObArray, CObject)
