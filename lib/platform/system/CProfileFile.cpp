#include "platform/system/CProfileFile.h"

#include "platform/system/SystemText.h"

#include <unordered_set>

namespace platform {

namespace {

constexpr size_t kNpos = static_cast<size_t>(-1);

std::string_view Trim(std::string_view s)
{
    const char* blanks = " \t\r\f\v";
    size_t b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos)
        return {};
    size_t e = s.find_last_not_of(blanks);
    return s.substr(b, e - b + 1);
}

// "[name]" with blanks allowed around the name; a header without its closing bracket still
// names a section up to the end of the line.
bool ParseHeader(std::string_view line, std::string& name)
{
    std::string_view t = Trim(line);
    if (t.empty() || t.front() != '[')
        return false;
    t.remove_prefix(1);
    size_t close = t.find(']');
    name = std::string(Trim(close == std::string_view::npos ? t : t.substr(0, close)));
    return true;
}

std::string_view StripQuotes(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

} // namespace

CProfileFile CProfileFile::Parse(std::string_view text)
{
    CProfileFile file;
    file.m_eol = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    file.m_finalEol = text.empty() || text.back() == '\n';
    std::string current;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::string_view raw = text.substr(pos, end - pos);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        Line line { std::string(raw), {}, {}, false };
        std::string name;
        if (ParseHeader(raw, name)) {
            line.header = true;
            line.section = name;
            current = name;
        } else if (size_t eq = raw.find('='); eq != std::string_view::npos) {
            line.key = std::string(Trim(raw.substr(0, eq)));
        }
        file.m_lines.push_back(std::move(line));
        pos = end + 1;
    }
    return file;
}

size_t CProfileFile::FindHeader(std::string_view section) const
{
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].header && system::EqualNoCase(m_lines[i].section, Trim(section)))
            return i;
    return kNpos;
}

size_t CProfileFile::SectionEnd(size_t header) const
{
    size_t i = header + 1;
    while (i < m_lines.size() && !m_lines[i].header)
        ++i;
    return i;
}

size_t CProfileFile::FindKey(size_t header, std::string_view key) const
{
    size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i)
        if (!m_lines[i].key.empty() && system::EqualNoCase(m_lines[i].key, Trim(key)))
            return i;
    return kNpos;
}

std::optional<std::string> CProfileFile::Find(std::string_view section, std::string_view key) const
{
    size_t h = FindHeader(section);
    if (h == kNpos)
        return std::nullopt;
    size_t k = FindKey(h, key);
    if (k == kNpos)
        return std::nullopt;
    const std::string& text = m_lines[k].text;
    return std::string(StripQuotes(Trim(std::string_view(text).substr(text.find('=') + 1))));
}

namespace {

// Names in file order, each once whatever its letter case; linear, so a file of many thousands
// of names still reads at once.
void AddUnique(
    std::vector<std::string>& names, std::unordered_set<std::string>& seen, const std::string& name)
{
    std::string folded = name;
    for (char& c : folded)
        c = system::ToLower(c);
    if (seen.insert(folded).second)
        names.push_back(name);
}

} // namespace

std::vector<std::string> CProfileFile::SectionNames() const
{
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const Line& l : m_lines)
        if (l.header)
            AddUnique(names, seen, l.section);
    return names;
}

std::vector<std::string> CProfileFile::KeyNames(std::string_view section) const
{
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    size_t h = FindHeader(section);
    if (h == kNpos)
        return names;
    for (size_t i = h + 1, end = SectionEnd(h); i < end; ++i)
        if (!m_lines[i].key.empty())
            AddUnique(names, seen, m_lines[i].key);
    return names;
}

std::vector<std::string> CProfileFile::SectionLines(std::string_view section) const
{
    std::vector<std::string> lines;
    size_t h = FindHeader(section);
    if (h == kNpos)
        return lines;
    for (size_t i = h + 1, end = SectionEnd(h); i < end; ++i)
        if (!m_lines[i].key.empty())
            lines.push_back(std::string(Trim(m_lines[i].text)));
    return lines;
}

void CProfileFile::Set(std::string_view section, std::string_view key, std::string_view value)
{
    std::string sec(Trim(section));
    std::string k(Trim(key));
    std::string text = k + "=" + std::string(value);
    m_finalEol = true;
    size_t h = FindHeader(sec);
    if (h == kNpos) {
        m_lines.push_back({ "[" + sec + "]", sec, {}, true });
        m_lines.push_back({ text, {}, k, false });
        return;
    }
    if (size_t i = FindKey(h, k); i != kNpos) {
        // The key keeps the spelling the file gave it.
        m_lines[i].text = m_lines[i].key + "=" + std::string(value);
        return;
    }
    // A new key goes after the section's last non-blank line, before any blank lines that
    // separate it from the next section.
    size_t at = SectionEnd(h);
    while (at > h + 1 && Trim(m_lines[at - 1].text).empty())
        --at;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), Line { text, {}, k, false });
}

void CProfileFile::RemoveKey(std::string_view section, std::string_view key)
{
    size_t h = FindHeader(section);
    if (h == kNpos)
        return;
    if (size_t i = FindKey(h, key); i != kNpos)
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
}

void CProfileFile::RemoveSection(std::string_view section)
{
    size_t h = FindHeader(section);
    if (h == kNpos)
        return;
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(h),
        m_lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(h)));
}

std::string CProfileFile::Serialize() const
{
    std::string out;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        out += m_lines[i].text;
        if (i + 1 < m_lines.size() || m_finalEol)
            out += m_eol;
    }
    return out;
}

} // namespace platform
