/*
 * Rebuilds a relative path part by part, refusing one that climbs above its start, and compares
 * absolute paths once Windows has resolved both.
 */
#include "scene/editor/publish/paths.h"

#include "engine/base/text.h"
#include "engine/base/win32.h"

namespace {

std::string FullPath(const std::string& path)
{
    // The length asked for counts the terminating null and the one returned with the text does
    // not, so the second resize cuts the null off.
    std::string full(GetFullPathNameA(path.c_str(), 0, nullptr, nullptr), '\0');
    full.resize(GetFullPathNameA(path.c_str(), DWORD(full.size()), full.data(), nullptr));
    return full;
}

} // namespace

std::optional<std::string> ConfinedPath(std::string_view path)
{
    if (IsNetworkPath(path))
        return std::nullopt;
    std::string result;
    while (!path.empty()) {
        const std::string_view part = path.substr(0, path.find_first_of("\\/"));
        path.remove_prefix(std::min(part.size() + 1, path.size()));
        if (part.empty() || part == ".")
            continue;
        // Each part in the result keeps its leading backslash, so "\a\b" goes back to "\a". With
        // nothing to go back from, ".." reaches the next check, which refuses it as all dots.
        if (part == ".." && !result.empty()) {
            result.resize(result.rfind('\\'));
            continue;
        }
        // Windows drops dots and blanks from the end of a name, and a colon starts a drive.
        if (part.find_first_not_of(". ") == part.npos || part.find_first_of(":*?") != part.npos)
            return std::nullopt;
        result += "\\" + std::string(part);
    }
    return result.empty() ? std::nullopt : std::optional(result.substr(1));
}

bool IsInsideFolder(const std::string& path, const std::string& folder)
{
    // The backslash keeps C:\Out2\x from counting as inside C:\Out; the folder itself does not
    // count either.
    const std::string prefix = FullPath(folder) + "\\";
    return EqualsNoCase(FullPath(path).substr(0, prefix.size()), prefix);
}
