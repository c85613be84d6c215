// The screensaver's options. Built-in values are overridden by the pack's settings file, and those by the
// registry.
#pragma once

#include <string>

struct SaverSettings {
    bool bShowFPS = false;
    bool bExitOnMouseMove = true;
    bool bShowTime = true;
    /// In percent. Only the master volume is the user's to choose.
    int iMasterVolume = 100, iMusicVolume = 100, iSoundVolume = 100;
    bool bMusic = true, bSFX = true;
    int iWidth = 800, iHeight = 600, iBitCount = 32;
    /// 0, or 2 to 16 samples.
    int iFSAA = 0;
    /// The monitor's own size in place of iWidth and iHeight.
    bool bUseDesktop = true;
    bool bClock24H = false;
    /// In percent; 100 is neutral.
    int iGamma = 100;

    bool operator==(const SaverSettings&) const = default;
};

/// Overrides `settings` with what is stored under `key` of the current user. A missing key is created.
void ReadRegistry(const std::string& key, SaverSettings& settings);
/// Stores nothing, silently, when the key cannot be opened.
void WriteRegistry(const std::string& key, const SaverSettings& settings);
