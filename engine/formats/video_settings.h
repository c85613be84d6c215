// What an adapter offers, what the user chose from it, and the text of "video.ini".
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Formats go by their Direct3D numbers.
inline constexpr int kFormatA8R8G8B8 = 21;
inline constexpr int kFormatX8R8G8B8 = 22;
inline constexpr int kFormatR5G6B5 = 23;
inline constexpr int kFormatD32 = 71;
inline constexpr int kFormatD24X8 = 77;
inline constexpr int kFormatD16 = 80;

constexpr int BitCountOf(int format)
{
    return format == kFormatA8R8G8B8 || format == kFormatX8R8G8B8 ? 32 : 16;
}

struct TDisplayMode {
    int width = 0, height = 0, format = 0;
    bool operator==(const TDisplayMode&) const = default;
};

/// The range of the editor's slider. Outside it the gamma ramp is scrambled or upside down.
inline constexpr int kMinBrightness = 10, kMaxBrightness = 190;

struct TVideoSettings {
    TDisplayMode mode;
    /// Only kept for "video.ini": the device chooses its own depth format.
    int depthFormat = kFormatD16;
    /// 0, or 2 to 16 samples.
    int multisample = 0;
    bool windowed = false;
    /// 100 is neutral; from kMinBrightness to kMaxBrightness.
    int brightness = 100;
    bool operator==(const TVideoSettings&) const = default;

    int BitCount() const { return BitCountOf(mode.format); }
};

struct TVideoOptions {
    static constexpr int kMaxMultisample = 16;

    /// As AcceptModes gives them.
    std::vector<TDisplayMode> modes;
    /// By number of samples.
    std::bitset<kMaxMultisample + 1> multisample;
    bool d16 = false, d24x8 = false, d32 = false;

    bool SupportsMultisample(int samples) const;
    /// Null when there is no such mode.
    const TDisplayMode* FindMode(int width, int height, int bitCount) const;
    /// The mode `step` (1 or -1) places from `mode`, wrapping round. From a mode that is not listed: the
    /// first going forwards, the last going backwards.
    TDisplayMode NeighbourMode(TDisplayMode mode, int step) const;
};

/// The first 100 distinct modes of at least 640 x 480 that are 4:3 or 1280 x 1024; by size, 16 bits first.
std::vector<TDisplayMode> AcceptModes(std::span<const TDisplayMode> listed);

/// Full screen in the first mode, with the deepest depth format.
TVideoSettings InitialVideoSettings(const TVideoOptions& options);

/// Takes the multisample type and the mode, each only if `options` has it.
void ChooseDisplayMode(TVideoSettings& settings, const TVideoOptions& options, int width, int height,
                       int bitCount, int multisample);

/// `settings` with every value of the text that `options` supports. Each key has its fixed line.
TVideoSettings ParseVideoIni(std::string_view text, const TVideoOptions& options, TVideoSettings settings);
std::string FormatVideoIni(const TVideoSettings& settings);

/// One channel of the gamma ramp.
std::array<uint16_t, 256> BrightnessRamp(int brightness);
