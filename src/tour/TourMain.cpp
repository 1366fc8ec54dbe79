// The tour's one application object; the framework's main() starts it.

#include "tour/CTourApp.h"

namespace {

CTourApp theTour;

} // namespace
