#pragma once

#include "CScriptReader.h"

#include <cstdint>
#include <vector>

namespace rc {

// Each reads one resource statement's body (after its name and type keyword) and returns the
// resource's bytes in the form FORMAT.md of the platform's resource folder gives.
std::vector<uint8_t> CompileDialog(CScriptReader& reader, bool extended);
std::vector<uint8_t> CompileMenu(CScriptReader& reader);
std::vector<uint8_t> CompileAccelerators(CScriptReader& reader);

// Checks a bitmap file and returns it as a packed bitmap (header, colour table, bits; no file
// header), as bitmap resources hold it. `why` says what is wrong when it returns false.
bool PackBitmap(const std::string& file, std::vector<uint8_t>& packed, std::string& why);
// Checks the directory of a cursor (type 2) or icon (type 1) file; the resource is the file.
bool CheckIconFile(const std::string& file, uint16_t type, std::string& why);

} // namespace rc
