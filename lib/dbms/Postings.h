#pragma once

// A posting list of the full-text index: the ids of the records that hold a word, ascending,
// each a little-endian u32.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dbms {

std::string PackPostings(const std::vector<uint32_t>& ids);
// Appends the ids of blob; false (the file is damaged) when it is not whole u32s in strictly
// ascending order.
bool AppendPostings(std::string_view blob, std::vector<uint32_t>& ids);

} // namespace dbms
