/*
 * Takes a text apart from the front: Word() cuts off the next word, and the other readers convert
 * or join what it gives. All of them share failed_, which is set but never cleared, so a caller
 * can read a whole record and test Failed() once at the end.
 */
#include "engine/formats/word_reader.h"

#include "engine/base/text.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";
constexpr size_t kMaxQuoted = 253;

} // namespace

std::string_view TWordReader::Word()
{
    const size_t start = rest_.find_first_not_of(kBlanks);
    failed_ = failed_ || start == rest_.npos;
    if (failed_)
        return {};
    line_ += int(std::ranges::count(rest_.substr(0, start), '\n'));
    rest_.remove_prefix(start);
    const std::string_view word = rest_.substr(0, rest_.find_first_of(kBlanks));
    rest_.remove_prefix(word.size());
    return word;
}

float TWordReader::Number()
{
    // NAN is the fallback, so it marks a word that is not a number.
    const float value = ParseFloat(Word(), NAN);
    failed_ = failed_ || std::isnan(value);
    return failed_ ? 0 : value;
}

int TWordReader::Integer()
{
    const int value = ParseCInt(Word(), INT_MIN);
    failed_ = failed_ || value == INT_MIN;
    return failed_ ? 0 : value;
}

std::string TWordReader::Quoted()
{
    std::string text(Word());
    while (!failed_ && !text.ends_with('"'))
        text.append(" ").append(Word());
    if (failed_ || text.size() < 2)
        return {};
    // With both quotes counted, "ab" has 4 characters, and 2 are kept from index 1.
    return text.substr(1, std::min(text.size() - 2, kMaxQuoted));
}
