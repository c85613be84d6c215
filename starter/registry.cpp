#include "starter/registry.h"

#include <windows.h>

#include <array>
#include <map>
#include <optional>

namespace {

using TValueBuffer = std::array<char, 255>;

struct TRegPath {
    HKEY root;
    std::string key, value;
};

std::map<std::string_view, HKEY> BuildRegRootTable()
{
    return {{"HKCU\\", HKEY_CURRENT_USER},
            {"HKEY_CURRENT_USER\\", HKEY_CURRENT_USER},
            {"HKEY_LOCAL_MACHINE\\", HKEY_LOCAL_MACHINE},
            {"HKLM\\", HKEY_LOCAL_MACHINE}};
}

std::optional<TRegPath> SplitRegPath(std::string_view path)
{
    for (const auto& [prefix, root] : BuildRegRootTable()) {
        if (!path.starts_with(prefix))
            continue;
        const std::string rest(path.substr(prefix.size()));
        const size_t separator = rest.rfind('\\');
        if (separator == rest.npos)
            return TRegPath{root, "", rest};
        return TRegPath{root, rest.substr(0, separator), rest.substr(separator + 1)};
    }
    return std::nullopt;
}

/// A stored text need not end with a zero; the buffer always does.
bool RegReadValue(std::string_view path, TValueBuffer& buffer)
{
    const auto parts = SplitRegPath(path);
    HKEY key;
    if (!parts || RegOpenKeyA(parts->root, parts->key.c_str(), &key) != ERROR_SUCCESS)
        return false;
    buffer = {};
    DWORD size = sizeof buffer;
    const LSTATUS status = RegQueryValueExA(key, parts->value.c_str(), nullptr, nullptr,
                                            reinterpret_cast<BYTE*>(buffer.data()), &size);
    RegCloseKey(key);
    buffer.back() = 0;
    return status == ERROR_SUCCESS;
}

} // namespace

std::string RegReadString(std::string_view path)
{
    TValueBuffer buffer;
    return RegReadValue(path, buffer) ? buffer.data() : "";
}
