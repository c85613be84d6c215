/*
 * Moves the options between SaverSettings and the registry through two tables that pair a value
 * name with a field. ReadRegistry and WriteRegistry walk the same tables, so an entry added here
 * is both read and stored. Reading changes a field when the stored value counts as a choice, which
 * leaves the caller's defaults in the others.
 */
#include "shell/saver_settings.h"

#include "shell/user_key.h"

namespace {

/// Neither is 0, which stands for a choice that was never made.
constexpr DWORD kStoredOff = 1, kStoredOn = 2;

struct StoredSwitch {
    const char* name;
    bool SaverSettings::*field;
};

// A stored 0 leaves the field alone unless zeroIsAChoice is set, as for FSAA, where 0 means off.
// The mask applies on reading, after that test: with 0xFF a stored 356 becomes 100.
struct StoredNumber {
    const char* name;
    int SaverSettings::*field;
    DWORD mask = ~DWORD{0};
    bool zeroIsAChoice = false;
};

constexpr StoredSwitch kSwitches[] = {
    {"ShowFPS", &SaverSettings::bShowFPS},
    {"DigClock_24H", &SaverSettings::bClock24H},
    {"ShowTime", &SaverSettings::bShowTime},
    {"ExitOnMouseMove", &SaverSettings::bExitOnMouseMove},
    {"UseDesktopSettings", &SaverSettings::bUseDesktop},
    {"EnableMusic", &SaverSettings::bMusic},
    {"EnableSFX", &SaverSettings::bSFX},
};

constexpr StoredNumber kNumbers[] = {
    {.name = "GmCntrl", .field = &SaverSettings::iGamma, .mask = 0xFF},
    {"Height", &SaverSettings::iHeight},
    {"Width", &SaverSettings::iWidth},
    {"BitCount", &SaverSettings::iBitCount},
    {.name = "FSAA", .field = &SaverSettings::iFSAA, .zeroIsAChoice = true},
    {"MusicVolume", &SaverSettings::iMasterVolume},
};

} // namespace

void ReadRegistry(const std::string& key, SaverSettings& settings)
{
    const TUserKey stored(key.c_str(), KEY_READ);
    // Any other number, 0 included, counts as no choice.
    for (const StoredSwitch& option : kSwitches)
        if (const std::optional<DWORD> value = stored.Read(option.name);
            value && (*value == kStoredOn || *value == kStoredOff))
            settings.*option.field = value == kStoredOn;
    for (const StoredNumber& option : kNumbers)
        if (const std::optional<DWORD> value = stored.Read(option.name);
            value && (*value != 0 || option.zeroIsAChoice))
            settings.*option.field = int(*value & option.mask);
}

void WriteRegistry(const std::string& key, const SaverSettings& settings)
{
    const TUserKey stored(key.c_str(), KEY_WRITE);
    for (const StoredSwitch& option : kSwitches)
        stored.Write(option.name, settings.*option.field ? kStoredOn : kStoredOff);
    for (const StoredNumber& option : kNumbers)
        stored.Write(option.name, DWORD(settings.*option.field));
    stored.Flush();
}
