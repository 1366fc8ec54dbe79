/*
 * Supplies the run-time class data behind CWordArray's DECLARE_DYNAMIC, naming CObject as base.
 */
#include "framework/CWordArray.h"

IMPLEMENT_DYNAMIC(CWordArray, CObject)
