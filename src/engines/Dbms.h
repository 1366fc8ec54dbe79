#pragma once

// The database and browse engine operations the place database calls.
#include "dbms/Dbms.h"
