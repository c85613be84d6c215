/*
 * Turns a publishing INI into a TPublishIni: where the output goes, and which files on disk enter
 * the pack under which names. Two tables hold the keys, and Read walks them through one helper
 * that supplies defaults and folder. Nothing here checks that a file exists.
 */
#include "scene/editor/publish/publish_ini.h"

#include "engine/base/text.h"
#include "engine/system/files.h"

namespace {

constexpr const char* kDigitKeys[] = {"digit_0", "digit_1", "digit_2", "digit_3",   "digit_4",
                                      "digit_5", "digit_6", "digit_7", "digit_8",   "digit_9",
                                      "digit_A", "digit_M", "digit_P", "digit_dot", "digit_ddot"};

// `fallback` is the path used when the INI lacks the key; `member` is the fixed name in the pack,
// whatever the source file is called.
constexpr struct {
    const char *section, *key, *fallback, *member;
} kShellFiles[] = {
    {"LOADER", "Loader", "Notification/Loader.jpg", "Data\\Notification\\Loader.jpg"},
    {"LOADER", "Corner_ld", "Notification/4loader_ld.tga", "Data\\Notification\\loader_ld.tga"},
    {"LOADER", "Corner_lu", "Notification/4loader_lu.tga", "Data\\Notification\\loader_lu.tga"},
    {"LOADER", "Corner_rd", "Notification/4loader_rd.tga", "Data\\Notification\\loader_rd.tga"},
    {"LOADER", "Corner_ru", "Notification/4loader_ru.tga", "Data\\Notification\\loader_ru.tga"},
    {"DIALOG", "screen_settings", "Data/Bitmap/screen_settings.bmp", "Data\\Bitmap\\screen_settings.bmp"},
    {"DIALOG", "Logo", "Data/Bitmap/Logo.bmp", "Data\\Bitmap\\Logo.bmp"},
    {"DIALOG", "Preview", "Data/Bitmap/Preview.bmp", "Data\\Bitmap\\Preview.bmp"},
    {"DIALOG", "Dialog_text", "cfg/Text.txt", "Data\\cfg\\Text.txt"},
};

} // namespace

TPublishIni TPublishIni::Read(const std::string& path)
{
    TPublishIni ini{.folder = std::string(FolderOf(path)),
                    .outDirectory = ReadIniString(path, "OUT", "EXPORT", "OutDirectory"),
                    .saverFileName = ReadIniString(path, "Saver.scr", "EXPORT", "SaverFileName")};
    // Puts the INI's folder before the value, given or default, so `ini.folder` must be set before
    // the first call.
    const auto source = [&](const char* section, const char* key, const std::string& fallback) {
        return ini.folder + ReadIniString(path, fallback, section, key);
    };
    ini.settings = source("EXPORT", "Settings", "cfg/settings.txt");
    ini.icon = source("EXPORT", "Icon", "Bitmap\\icon.ico");

    // For example, digit_0 defaults to Digits/digit_0.jpg beside the INI and is packed as
    // Data\Digits\digit_0.jpg.
    for (const char* key : kDigitKeys)
        ini.shellFiles.push_back(
            {source("DIGITS", key, Format("Digits/%s.jpg", key)), Format("Data\\Digits\\%s.jpg", key)});
    for (const auto& [section, key, fallback, member] : kShellFiles)
        ini.shellFiles.push_back({source(section, key, fallback), member});
    // The settings file goes into the pack too, while the icon is only reported in `icon`.
    ini.shellFiles.push_back({ini.settings, "Data\\cfg\\settings.txt"});
    return ini;
}
