#include "starter/command_line.h"

#include <cctype>
#include <charconv>

namespace {

/// Empty when there is no such character.
std::string_view FromFirstOf(std::string_view text, std::string_view characters)
{
    const size_t found = text.find_first_of(characters);
    return found == text.npos ? std::string_view() : text.substr(found);
}

/// 0 without digits, and for a number too large to be an id: cut down, it would name some other process.
uint32_t FirstNumber(std::string_view text)
{
    text = FromFirstOf(text, "0123456789");
    uint32_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

} // namespace

TLaunch ParseCommandLine(std::string_view commandLine)
{
    const std::string_view arguments = commandLine.starts_with('"') ? FromFirstOf(commandLine.substr(1), "\"")
                                                                    : FromFirstOf(commandLine, " ");
    const std::string_view option = FromFirstOf(arguments, "/-");
    if (option.empty())
        return {LaunchMode::Configure};

    switch (option.size() > 1 ? std::tolower(static_cast<unsigned char>(option[1])) : 0) {
    case 'a':
        return {LaunchMode::ChangePassword};
    case 'c':
        return {LaunchMode::Configure};
    case 'p':
        return {LaunchMode::Preview};
    case 'r':
        return {LaunchMode::Restart, FirstNumber(option)};
    case 't':
        return {LaunchMode::Test};
    default:
        return {LaunchMode::FullScreen};
    }
}
