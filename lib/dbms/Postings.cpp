/*
 * Converts posting lists between id vectors and blobs, checking order only when reading.
 */
#include "dbms/Postings.h"

namespace dbms {

std::string PackPostings(const std::vector<uint32_t>& ids)
{
    std::string blob;
    blob.reserve(ids.size() * 4);
    for (uint32_t id : ids)
        for (int shift = 0; shift < 32; shift += 8)
            blob += static_cast<char>((id >> shift) & 0xFF);
    return blob;
}

bool AppendPostings(std::string_view blob, std::vector<uint32_t>& ids)
{
    if (blob.size() % 4 != 0)
        return false;
    uint32_t last = 0;
    for (size_t i = 0; i < blob.size(); i += 4) {
        uint32_t id = 0;
        // Starts from the highest byte: 2C 01 00 00 gives 0x12C, which is 300.
        for (int k = 3; k >= 0; --k)
            id = (id << 8) | static_cast<unsigned char>(blob[i + static_cast<size_t>(k)]);
        // Because last starts at 0, an id of 0 is refused too. Ids appended before the failure
        // stay in ids.
        if (id <= last)
            return false;
        ids.push_back(id);
        last = id;
    }
    return true;
}

} // namespace dbms
