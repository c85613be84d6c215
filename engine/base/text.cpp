/*
 * Formats, parses and compares texts and cuts paths into parts. The number parsers share one
 * route: the view is copied into a terminated buffer on the stack, the C library reads it, and the
 * fallback replaces a missing number. The path functions allocate nothing and return pieces of
 * their argument, so the text they were given must outlive the result.
 */
#include "engine/base/text.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::string_view kSeparators = "\\/";
constexpr size_t npos = std::string_view::npos;

/// The start of `text` with a terminator, for the C library, without touching the heap.
std::array<char, 128> Terminated(std::string_view text)
{
    // Zero-filled, and at most 127 characters are copied, so a terminator always remains. Digits
    // after that are ignored.
    std::array<char, 128> buffer{};
    text.copy(buffer.data(), buffer.size() - 1);
    return buffer;
}

int ParseInteger(std::string_view text, int base, int fallback)
{
    const auto digits = Terminated(text);
    char* end = nullptr;
    // When no number was read, `end` stays at the start. Larger values are held to the range of
    // int: "3000000000" gives 2147483647.
    const long long value = std::strtoll(digits.data(), &end, base);
    return end == digits.data() ? fallback : int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

constexpr char ToUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

} // namespace

std::string FormatV(const char* format, va_list arguments)
{
    va_list again;
    // The measuring pass uses up its argument list, so it works on a copy. A formatting error
    // returns a negative length, which becomes an empty text.
    va_copy(again, arguments);
    std::string text(size_t(std::max(std::vsnprintf(nullptr, 0, format, again), 0)), '\0');
    va_end(again);
    // The extra byte is the string's own terminator, which vsnprintf overwrites with another zero.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

std::string Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatV(format, arguments);
    va_end(arguments);
    return text;
}

std::string Cut(std::string_view text, size_t maxLength)
{
    return std::string(text.substr(0, maxLength));
}

float ParseFloat(std::string_view text, float fallback)
{
    const auto digits = Terminated(text);
    char* end = nullptr;
    const float value = std::strtof(digits.data(), &end);
    // strtof also accepts "inf" and "nan" and overflows on "1e99"; all three end in the fallback.
    return end != digits.data() && std::isfinite(value) ? value : fallback;
}

int ParseInt(std::string_view text, int fallback)
{
    return ParseInteger(text, 10, fallback);
}

int ParseCInt(std::string_view text, int fallback)
{
    return ParseInteger(text, 0, fallback);
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, ToUpper, ToUpper);
}

bool ContainsText(std::string_view text, std::string_view part)
{
    return text.find(part) != npos;
}

bool NameLess(std::string_view a, std::string_view b)
{
    // As signed values, bytes from 0x80 up are negative and sort before all ASCII characters,
    // whichever sign plain char has.
    return std::ranges::lexicographical_compare(a, b, std::less<signed char>());
}

std::string_view FileNameOf(std::string_view path)
{
    const size_t last = path.find_last_of(kSeparators);
    return last == npos ? path : path.substr(last + 1);
}

std::string_view FolderOf(std::string_view path)
{
    const size_t last = path.find_last_of(kSeparators);
    // "a/b.txt" gives "a/", while "/b.txt" gives an empty text.
    return path.substr(0, last == npos || last == 0 ? 0 : last + 1);
}

std::string_view FirstPathPart(std::string_view path)
{
    // Without a separator the count is npos, which takes the entire path.
    return path.substr(0, path.find_first_of(kSeparators));
}

std::string_view PathTail(std::string_view prefix, std::string_view path)
{
    // substr throws when the start lies past the end, so a longer prefix is held to the path's
    // length and gives an empty text.
    return path.substr(std::min(prefix.size(), path.size()));
}

std::string_view DropFirstChar(std::string_view text)
{
    return text.substr(text.empty() ? 0 : 1);
}

std::string_view ExtensionOf(std::string_view name)
{
    const size_t dot = name.rfind('.');
    // Starting at the size gives an empty view. "a.tar.gz" gives "gz".
    return name.substr(dot == npos ? name.size() : dot + 1);
}

std::string_view StripExtension(std::string_view name)
{
    const size_t dot = name.rfind('.');
    return name.substr(0, dot == npos ? 0 : dot);
}
