#pragma once

// Letter case in Windows-1252, the program's one character set: ASCII plus the accented
// letters of the upper half (à ↔ À, š ↔ Š, œ ↔ Œ, ž ↔ Ž, ÿ ↔ Ÿ). Everything else is caseless.

namespace framework {

char ToUpper1252(char ch);
char ToLower1252(char ch);
// strcmp-like order of the two texts with both folded to lower case.
int CompareNoCase1252(const char* a, const char* b);

} // namespace framework
