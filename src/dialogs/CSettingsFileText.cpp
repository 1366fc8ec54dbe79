/*
 * Splits settings text into two-token entries, converts the tokens, and reads and writes whole
 * files. A reader fetches the text with ReadFile, calls NextEntry until it returns false and gives
 * the tokens to the converters; the tokens are views into the text, which must stay alive and
 * unchanged meanwhile. A writer hands its composed text to WriteFile, which replaces the target
 * only after the new content is written out.
 */
#include "dialogs/CSettingsFileText.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsSeparator(char c)
{
    return c == ',' || c == ' ';
}

bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A run of commas and spaces counts as one separator, so "3,,Visible" gives 3 and Visible; an
// empty token means the line is used up.
std::string_view NextToken(std::string_view& line)
{
    size_t start = 0;
    while (start < line.size() && IsSeparator(line[start]))
        ++start;
    size_t end = start;
    while (end < line.size() && !IsSeparator(line[end]))
        ++end;
    const std::string_view token = line.substr(start, end - start);
    line.remove_prefix(end);
    return token;
}

size_t SkipSpace(std::string_view token)
{
    size_t i = 0;
    while (i < token.size() && IsSpace(token[i]))
        ++i;
    return i;
}

// write may take only part of the text, hence the loop; an interrupted call is repeated, and a
// return of 0 counts as failure.
bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

} // namespace

// False means the end of the text or a line with fewer than two tokens, so a blank line ends a
// caller's loop too.
bool CSettingsFileText::NextEntry(std::string_view& first, std::string_view& second)
{
    if (m_rest.empty())
        return false;
    const size_t end = m_rest.find('\n');
    std::string_view line = m_rest.substr(0, end);
    // A last line without LF must use up the rest: npos + 1 would wrap to 0 and the same line
    // would come back endlessly.
    m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
    line = line.substr(0, kLineLength);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    first = NextToken(line);
    second = NextToken(line);
    return !first.empty() && !second.empty();
}

int CSettingsFileText::DecimalValue(std::string_view token)
{
    size_t i = SkipSpace(token);
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-'))
        negative = token[i++] == '-';
    long long value = 0;
    // Holding the value at INT_MAX + 1 prevents overflow and still lets "-2147483648" come out
    // exactly; without digits the result is 0.
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (token[i] - '0'), INT_MAX + 1LL);
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

uint32_t CSettingsFileText::HexColour(std::string_view token)
{
    uint32_t value = 0;
    for (size_t i = SkipSpace(token); i < token.size(); ++i) {
        const char c = token[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            break;
        // Wrapping keeps the low 24 bits right however many digits there are.
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return value & 0xffffffu;
}

bool CSettingsFileText::SameWord(std::string_view token, std::string_view word)
{
    if (token.size() != word.size())
        return false;
    for (size_t i = 0; i < token.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(token[i]) != lower(word[i]))
            return false;
    }
    return true;
}

// A line break in a name would start a new line that could be read back as an entry.
std::string CSettingsFileText::CommentSafe(std::string_view name)
{
    std::string safe(name);
    for (char& c : safe)
        if (c == '\n' || c == '\r')
            c = ' ';
    return safe;
}

bool CSettingsFileText::ReadFile(const char* path, std::string& text)
{
    text.clear();
    if (!path)
        return false;
    // O_NONBLOCK keeps open from waiting on a pipe without a writer; the fstat check then turns
    // such a file away.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info { };
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    char buffer[65536];
    while (regular && text.size() < kMaxFileSize) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    // The loop tests the size only before each read, so the last block can overshoot the limit.
    if (text.size() > kMaxFileSize)
        text.resize(kMaxFileSize);
    return regular;
}

bool CSettingsFileText::WriteFile(const char* path, std::string_view text)
{
    if (!path || !*path)
        return false;
    // The temporary lies beside the target, so that rename stays within one directory and swaps
    // the file in one step.
    std::string temporary = std::string(path) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // A new file gets the ordinary permissions a user's files have, not mkstemp's private ones.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a mask of 022 the file gets 0644. The chain stops at the first failure, and fsync comes
    // before the rename so that the data is flushed before it takes the target's name.
    bool written = ::fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is closed even after a failed write.
    written = ::close(fd) == 0 && written;
    if (written && ::rename(temporary.c_str(), path) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}
