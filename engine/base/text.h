// Formatting, parsing and comparing texts, and splitting paths. Texts are bytes in the system's code page;
// only ASCII letters have a case. A returned view points into the argument.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

#ifdef __clang__
#define VEIL_PRINTF(format_index, first_argument)                                                            \
    __attribute__((format(printf, format_index, first_argument)))
#else
#define VEIL_PRINTF(format_index, first_argument)                                                            \
    __attribute__((format(gnu_printf, format_index, first_argument)))
#endif

std::string Format(const char* format, ...) VEIL_PRINTF(1, 2);
std::string FormatV(const char* format, va_list arguments) VEIL_PRINTF(1, 0);

/// At most `maxLength` characters of `text`: how a length limit is applied where a text comes in.
std::string Cut(std::string_view text, size_t maxLength);

/// The number that `text` starts with, as "%f" reads it; `fallback` when there is none or it is not finite.
float ParseFloat(std::string_view text, float fallback = 0);
/// The decimal number that `text` starts with, saturated; `fallback` when there is none.
int ParseInt(std::string_view text, int fallback = 0);
/// As ParseInt, in the notation of "%i": 0x starts a hexadecimal number and 0 an octal one.
int ParseCInt(std::string_view text, int fallback = 0);

bool EqualsNoCase(std::string_view a, std::string_view b);
bool ContainsText(std::string_view text, std::string_view part);
/// The order of sorted name lists: by signed bytes, a prefix first.
bool NameLess(std::string_view a, std::string_view b);

constexpr bool IsPathSeparator(char c)
{
    return c == '\\' || c == '/';
}

/// Whether `path` starts with two separators, of either kind, as a network path (`\\server\share`) or a
/// path of the system's devices (`\\.\COM1`) does. Such a name never lies in a program's folder.
constexpr bool IsNetworkPath(std::string_view path)
{
    return path.size() >= 2 && IsPathSeparator(path[0]) && IsPathSeparator(path[1]);
}

/// What follows the last separator.
std::string_view FileNameOf(std::string_view path);
/// Up to and including the last separator; empty when there is none or it is the first character.
std::string_view FolderOf(std::string_view path);
/// What precedes the first separator.
std::string_view FirstPathPart(std::string_view path);
/// `path` without as many leading characters as `prefix` has, whatever they are.
std::string_view PathTail(std::string_view prefix, std::string_view path);
std::string_view DropFirstChar(std::string_view text);
/// What follows the last dot; empty without one.
std::string_view ExtensionOf(std::string_view name);
/// What precedes the last dot; empty without one.
std::string_view StripExtension(std::string_view name);
