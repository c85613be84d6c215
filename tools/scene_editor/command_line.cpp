#include "tools/scene_editor/command_line.h"

namespace {

/// Drops all up to and including the first of `stops`; false, with nothing left, when there is none.
bool SkipPast(std::string_view& text, std::string_view stops)
{
    const size_t stop = text.find_first_of(stops);
    text.remove_prefix(stop == text.npos ? text.size() : stop + 1);
    return stop != text.npos;
}

/// The name after the next switch mark. The blanks that part it from the next switch are dropped: Windows
/// drops them from a file's name as well, so they name no other file, and a log that kept them would misquote
/// the name.
std::optional<std::string> NextSwitch(std::string_view& text)
{
    constexpr std::string_view kSwitchMarks = "/-";
    if (!SkipPast(text, kSwitchMarks))
        return std::nullopt;
    std::string_view name = text.substr(0, text.find_first_of(kSwitchMarks));
    name.remove_suffix(name.size() - (name.find_last_not_of(' ') + 1));
    return std::string(name);
}

} // namespace

std::optional<TBatchJob> ParseBatchJob(std::string_view commandLine)
{
    const bool quoted = commandLine.starts_with('"');
    commandLine.remove_prefix(quoted);
    SkipPast(commandLine, quoted ? "\"" : " ");

    const std::optional<std::string> scene = NextSwitch(commandLine);
    const std::optional<std::string> ini = NextSwitch(commandLine);
    return ini ? std::optional(TBatchJob{*scene, *ini}) : std::nullopt;
}
