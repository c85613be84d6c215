/*
 * Turns the two text files of a pack into a TSaverConfig. The constructor fills in built-in
 * values; Load then extracts each file, writes it to a temporary file because the INI functions of
 * Windows read from disk, and copies its keys into the config through the tables below. The
 * resulting defaults are the layer beneath the registry, whose key is itself among the values read
 * here, so Load must come before ReadRegistry.
 */
#include "shell/saver_config.h"

#include "engine/base/text.h"
#include "engine/system/files.h"

#include <algorithm>

namespace {

// Shows in the site address and the dialog texts as long as no pack file replaces them. It is no
// web address, so IsWebAddress refuses it.
constexpr char kPlaceholder[] = "kavro";
constexpr char kTempPrefix[] = "saver_cfg";
constexpr size_t kMaxPath = 511, kMaxText = 255, kMaxValue = 63;

struct SwitchKey {
    const char* name;
    bool SaverSettings::*field;
};

// The fallback is text, so a missing key goes through the same parsing as a value from the file.
struct NumberKey {
    const char* name;
    int SaverSettings::*field;
    const char* fallback;
};

// A switch without an entry here, such as bShowTime, keeps its built-in value whatever the pack
// says.
constexpr SwitchKey kSwitchKeys[] = {
    {"ShowFPS", &SaverSettings::bShowFPS},       {"ExitOnMouseMove", &SaverSettings::bExitOnMouseMove},
    {"Music", &SaverSettings::bMusic},           {"SFX", &SaverSettings::bSFX},
    {"UseDktpSet", &SaverSettings::bUseDesktop}, {"DigClock_24H", &SaverSettings::bClock24H},
};

constexpr NumberKey kNumberKeys[] = {
    {"MasterVolume", &SaverSettings::iMasterVolume, "100"},
    {"MusicVolume", &SaverSettings::iMusicVolume, "100"},
    {"SoundVolume", &SaverSettings::iSoundVolume, "100"},
    {"Width", &SaverSettings::iWidth, "800"},
    {"Height", &SaverSettings::iHeight, "600"},
    {"BitCount", &SaverSettings::iBitCount, "32"},
    {"FSAA", &SaverSettings::iFSAA, "0"},
    {"GammControl", &SaverSettings::iGamma, "100"},
};

/// In the order of DialogText.
constexpr const char* kTextKeys[] = {"OptionsCaption",
                                     "VideoModeSelection",
                                     "Bits",
                                     "UseDesktop",
                                     "SoundControl",
                                     "MasterVolume",
                                     "EnableMusic",
                                     "EnableSFX",
                                     "Graphics",
                                     "Gamma",
                                     "FullscreenAA",
                                     "AASamples",
                                     "AANone",
                                     "MiscOptions",
                                     "ShowFPS",
                                     "ShowTime",
                                     "style12h",
                                     "style24h",
                                     "ExitMouseMove",
                                     "Products",
                                     "Visitsite",
                                     "Visit",
                                     "About",
                                     "RestoreDef",
                                     "Ok",
                                     "Cancel",
                                     "AboutCaption",
                                     "AboutCredits",
                                     "AboutButton"};
// Catches a missing or surplus key, but not two keys in the wrong order, which would swap their
// texts.
static_assert(std::size(kTextKeys) == size_t(DialogText::Count));

/// One section of an INI file held in memory.
class TIniSection {
public:
    // Keeps the pointer to the section name, so the name must outlive the object; the callers pass
    // literals.
    TIniSection(ByteView contents, const char* section) : file_(kTempPrefix, contents), section_(section) {}

    std::string Read(const char* key, const char* fallback, size_t maxLength) const
    {
        // Given an empty path, Windows would read win.ini.
        return Cut(file_ ? ReadIniString(file_.Path(), fallback, section_, key) : fallback, maxLength);
    }

private:
    TTempFile file_;
    const char* section_;
};

void ReadSettings(const TIniSection& section, TSaverConfig& config)
{
    config.siteAddress = section.Read("main_web_site_url", VEIL_SITE_ADDRESS, kMaxPath);
    config.registryPath = section.Read("Reg_Path", VEIL_SITE_ADDRESS, kMaxPath);
    // A missing key reads as "false", so a settings file without Music switches off bMusic, which
    // is true without the file. A value such as "1" also means off; "TRUE" means on.
    for (const SwitchKey& key : kSwitchKeys)
        config.defaults.*key.field = EqualsNoCase(section.Read(key.name, "false", kMaxValue), "true");
    for (const NumberKey& key : kNumberKeys) {
        int& field = config.defaults.*key.field;
        field = ParseCInt(section.Read(key.name, key.fallback, kMaxValue), field);
    }
}

void ReadTexts(const TIniSection& section, TSaverConfig& config)
{
    for (size_t i = 0; i < config.texts.size(); ++i)
        config.texts[i] = section.Read(kTextKeys[i], "text", kMaxText);
    // An INI value is a single line, so % marks the line breaks: "A%B" becomes A above B.
    std::ranges::replace(config.texts[size_t(DialogText::AboutCredits)], '%', '\n');
}

} // namespace

TSaverConfig::TSaverConfig(std::string builtInRegistryPath)
    : registryPath(std::move(builtInRegistryPath)), siteAddress(kPlaceholder)
{
    texts.fill(kPlaceholder);
}

void TSaverConfig::Load(TMemoryFile pack)
{
    if (const std::optional<Bytes> file = ExtractMember("Data\\cfg\\settings.txt", pack))
        ReadSettings({*file, "settings"}, *this);
    if (const std::optional<Bytes> file = ExtractMember("Data\\cfg\\text.txt", pack))
        ReadTexts({*file, "DIALOG"}, *this);
}

bool IsWebAddress(std::string_view address)
{
    const auto startsWith = [&](std::string_view scheme) {
        return EqualsNoCase(address.substr(0, scheme.size()), scheme);
    };
    // A quote would end the argument in the browser's command line.
    return (startsWith("http://") || startsWith("https://")) && address.find('"') == address.npos;
}
