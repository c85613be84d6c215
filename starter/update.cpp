#include "starter/update.h"

#include <tinyxml2.h>
#include <windows.h>

namespace {

constexpr int kAttempts = 100;
constexpr DWORD kRetryDelayMs = 250;

bool SettingsSayReady(const std::string& path)
{
    tinyxml2::XMLDocument document;
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
        return false;
    const tinyxml2::XMLElement* ready = tinyxml2::XMLConstHandle(document)
                                            .FirstChildElement("Settings")
                                            .FirstChildElement("Update")
                                            .FirstChildElement("ready")
                                            .ToElement();
    return ready && ready->GetText() && std::string_view(ready->GetText()) == "1";
}

bool IsFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

/// Copies beside `target` and then renames, so that only a complete copy ever bears its name. The copy takes
/// a name that the system makes for it, which no file there had: a file of the user's is never written over
/// or deleted for it.
bool ReplaceWithCopy(const std::string& target, const std::string& source)
{
    const size_t separator = target.find_last_of('\\');
    const std::string folder = separator == std::string::npos ? "." : target.substr(0, separator);
    char copy[MAX_PATH] = "";
    if (!GetTempFileNameA(folder.c_str(), "upd", 0, copy))
        return false;
    if (CopyFileA(source.c_str(), copy, FALSE) &&
        MoveFileExA(copy, target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    SetFileAttributesA(copy, FILE_ATTRIBUTE_NORMAL); // a copy of a read-only file is read-only
    DeleteFileA(copy);
    return false;
}

} // namespace

bool UpdateIsPending(const TInstallation& installation)
{
    return SettingsSayReady(installation.settings) && IsFile(installation.update);
}

bool ApplyUpdate(const TInstallation& installation)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (ReplaceWithCopy(installation.program, installation.update)) {
            DeleteFileA(installation.update.c_str());
            return true;
        }
        Sleep(kRetryDelayMs);
    }
    return false;
}
