/*
 * A 256-entry table, built at compile time, gives each byte its folded character or 0 for a
 * separator. The single-byte lookup, the word splitter and the name folder all index it, so they
 * agree on every byte.
 */
#include "dbms/Fold.h"

#include <array>

namespace dbms {
namespace {

// The accented upper half of Windows-1252 from 0xC0; '-' marks × and ÷, which are not letters.
constexpr std::string_view kUpperHalf
    = "aaaaaaaceeeeiiiidnooooo-ouuuuytsaaaaaaaceeeeiiiidnooooo-ouuuuyty";

// The fill loop starts at 0xC0, so 64 entries end exactly at 0xFF; a longer string would write
// past the table.
static_assert(kUpperHalf.size() == 64);

constexpr std::array<char, 256> MakeTable()
{
    std::array<char, 256> table {};
    for (int b = '0'; b <= '9'; ++b)
        table[b] = static_cast<char>(b);
    for (int b = 'a'; b <= 'z'; ++b) {
        table[b] = static_cast<char>(b);
        table[b - 'a' + 'A'] = static_cast<char>(b);
    }
    // É is 0xC9, so it takes entry 9, an 'e'.
    for (size_t i = 0; i < kUpperHalf.size(); ++i)
        table[0xC0 + i] = kUpperHalf[i] == '-' ? 0 : kUpperHalf[i];
    table[0x83] = 'f'; // ƒ
    table[0x8A] = table[0x9A] = 's'; // Š š
    table[0x8C] = table[0x9C] = 'o'; // Œ œ
    table[0x8E] = table[0x9E] = 'z'; // Ž ž
    table[0x9F] = 'y'; // Ÿ
    table[0xAA] = 'a'; // ª
    table[0xBA] = 'o'; // º
    return table;
}

constexpr std::array<char, 256> kFold = MakeTable();

} // namespace

char FoldLetter(unsigned char byte)
{
    return kFold[byte];
}

std::vector<std::string> SplitWords(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    // Unsigned, so bytes from 0x80 up don't become negative indexes where char is signed.
    for (unsigned char byte : text) {
        if (char folded = kFold[byte]) {
            word += folded;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            // A moved-from string has unspecified contents, so it is emptied before the next word.
            word.clear();
        }
    }
    // Text ending inside a word has no separator to flush it.
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

std::string FoldName(std::string_view text)
{
    std::string name;
    for (unsigned char byte : text)
        if (char folded = kFold[byte])
            name += folded;
    return name;
}

} // namespace dbms
