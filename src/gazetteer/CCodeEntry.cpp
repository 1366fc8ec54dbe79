/*
 * Supplies the run-time class data that DECLARE_DYNAMIC declares for CCodeEntry.
 */
#include "gazetteer/CCodeEntry.h"

IMPLEMENT_DYNAMIC(CCodeEntry, CObject)
