/*
 * Reads a whole file in binary mode, so line ends arrive unchanged, and reports failure for
 * anything but a regular file.
 */
#include "CFileReader.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace rc {

bool CDiskFileReader::Read(const std::string& path, std::string& contents)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    contents.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

} // namespace rc
