#include "shell/command_line.h"

#include <cctype>
#include <charconv>

namespace {

/// What follows the first of `characters`; empty without one.
std::string_view After(std::string_view text, std::string_view characters)
{
    const size_t found = text.find_first_of(characters);
    return found == text.npos ? "" : text.substr(found + 1);
}

HWND FirstHandleIn(std::string_view text)
{
    uintptr_t handle = 0;
    if (const size_t digit = text.find_first_of("0123456789"); digit != text.npos)
        std::from_chars(text.data() + digit, text.data() + text.size(), handle);
    return reinterpret_cast<HWND>(handle);
}

} // namespace

TSaverCommand ParseSaverCommand(std::string_view commandLine)
{
    const std::string_view arguments =
        commandLine.starts_with('"') ? After(commandLine.substr(1), "\"") : After(commandLine, " ");
    if (arguments.find_first_of("/-") == arguments.npos)
        return {ModeConfig};

    const std::string_view option = After(arguments, "/-");
    switch (option.empty() ? 0 : std::tolower(static_cast<unsigned char>(option.front()))) {
    case 'a':
        return {ModeChangePassword, FirstHandleIn(option)};
    case 'c':
        return {ModeConfig, FirstHandleIn(option)};
    case 'p':
        return {ModePreview, FirstHandleIn(option)};
    case 't':
        return {ModeTestWindow};
    default:
        return {ModeFullScreen};
    }
}
