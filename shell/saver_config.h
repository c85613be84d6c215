// What the maker of a screensaver decides in the two text files of its pack.
#pragma once

#include "engine/system/media_pack.h"
#include "shell/saver_settings.h"

#include <array>

enum class DialogText {
    OptionsCaption,
    VideoModeSelection,
    Bits,
    UseDesktop,
    SoundControl,
    MasterVolume,
    EnableMusic,
    EnableSFX,
    Graphics,
    Gamma,
    FullscreenAA,
    AASamples,
    AANone,
    MiscOptions,
    ShowFPS,
    ShowTime,
    Style12h,
    Style24h,
    ExitMouseMove,
    Products,
    Visitsite,
    Visit,
    About,
    RestoreDef,
    Ok,
    Cancel,
    AboutCaption,
    AboutCredits,
    AboutButton,
    Count
};

struct TSaverConfig {
    /// As it is without a pack.
    explicit TSaverConfig(std::string builtInRegistryPath);

    /// Takes what "Data\cfg\settings.txt" and "Data\cfg\text.txt" say. A missing file changes nothing, but a
    /// key that is missing from a file has a fallback of its own, not always the built-in value.
    void Load(TMemoryFile pack);

    const std::string& Text(DialogText text) const { return texts[size_t(text)]; }

    SaverSettings defaults;
    /// Under HKEY_CURRENT_USER.
    std::string registryPath;
    std::string siteAddress;
    std::array<std::string, size_t(DialogText::Count)> texts;
};

/// Whether `address` is one that a browser opens, rather than a file or a program.
bool IsWebAddress(std::string_view address);
