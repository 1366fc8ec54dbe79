// The program's one application object; the framework's main() starts it.

#include "app/CAtlasApp.h"

namespace {

CAtlasApp theApp;

} // namespace
