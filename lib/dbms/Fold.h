#pragma once

// How the content database compares words: every Windows-1252 letter folds to its plain ASCII
// lower-case letter (É → e, ß → s, Œ → o), digits stay, everything else separates words. The
// full-text index, the queries that probe it and the data builder's search names all fold
// through this one table, so a name is found however it is accented or capitalised.

#include <string>
#include <string_view>
#include <vector>

namespace dbms {

// The ASCII letter or digit that byte folds to, or 0 when it is not part of a word.
char FoldLetter(unsigned char byte);

// The folded words of text, in order, duplicates kept.
std::vector<std::string> SplitWords(std::string_view text);

// The folded letters and digits of text run together: "Saint-Étienne" gives "saintetienne".
std::string FoldName(std::string_view text);

} // namespace dbms
