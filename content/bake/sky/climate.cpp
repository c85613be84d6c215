/*
 * Describes two skies as plain data, one for sunset and one for moonrise. Each function fills a
 * whole TClimate, with colour columns for three directions, light, clouds, veils, islands and the
 * sea, and keeps no state. Colours written in hex pass through Linear, while those written as
 * floats are used as they stand and may exceed 1.
 */
#include "content/bake/sky/climate.h"

#include "content/bake/kit/daylight.h"

namespace {

// The three columns of a climate share this one order of five colours, so an entry has its
// counterpart at the same index in the others. TSkyColumn must have room for all five, as
// transform does not check.
TSkyColumn Column(const std::array<uint32_t, 5>& colors)
{
    TSkyColumn column;
    std::ranges::transform(colors, column.begin(), Linear);
    return column;
}

} // namespace

TClimate GoldenHour()
{
    // Designated initializers have to follow the order in which TClimate declares its members. The
    // inner braces of clouds and islands are positional, so a change to those types affects each
    // row here and in Moonrise.
    return {
        .name = "evening",
        .azimuth = kSunAzimuth,
        .towards = Column({0xF0894A, 0xF9A95A, 0xDDAE84, 0x7F8FAA, 0x34528A}),
        .across = Column({0xDE9878, 0xE9B48C, 0xB0AEB0, 0x6688B4, 0x30508A}),
        .away = Column({0x7A7C9E, 0xB08E9E, 0x9494B4, 0x5878AC, 0x2E4C86}),
        .halo = {1, 0.52f, 0.14f},
        .disc = {14, 9, 3.5f},
        .night = false,
        .cloudLight = {1.55f, 0.72f, 0.3f},
        .cloudShade = Linear(0x706C8C),
        .clouds = {{-19, 21, 0.9f, 8, 1.7f},   {19, 24, 1.0f, 8, 2.3f},    {2, 42, 0.9f, 12, 1.3f},
                   {-33, 34, 0.8f, 12, 3.0f},  {-7, 30, 1.0f, 9, 0.7f},    {24, 48, 0.6f, 20, 1.6f},
                   {-20, 50, 0.6f, 22, 1.8f},  {38, 15, 1.1f, 4.5f, 1.3f}, {44, 38, 0.7f, 14, 2.6f},
                   {-52, 17, 1.0f, 6, 2.3f},   {-66, 33, 0.7f, 13, 3.2f},  {-82, 21, 0.9f, 8, 3.3f},
                   {-76, 50, 0.5f, 26, 2.2f},  {-101, 36, 0.7f, 14, 2.6f}, {-112, 13, 1.2f, 3.6f, 1.2f},
                   {-134, 24, 0.9f, 10, 4.2f}, {-156, 37, 0.7f, 14, 3.0f}, {-172, 50, 0.5f, 26, 2.4f},
                   {176, 22, 0.9f, 9, 3.8f},   {153, 35, 0.7f, 14, 3.4f},  {140, 14, 1.2f, 4.2f, 1.5f},
                   {118, 26, 0.8f, 10, 3.6f},  {96, 38, 0.7f, 13, 2.4f},   {62, 50, 0.5f, 24, 2.0f},
                   {70, 23, 0.9f, 8, 2.9f}},
        .veilNear = {1.9f, 0.72f, 0.17f},
        .veilFar = {1.45f, 0.58f, 0.3f},
        .veilCover = 0.44f,
        .islandTint = {0.42f, 0.44f, 0.62f},
        .islands = {{-29, 13, 1.0f}, {-43, 6, 0.5f}, {-88, 20, 1.3f}, {62, 9, 0.7f}, {165, 24, 1.2f}},
        .sea = Linear(0x2C3C50),
    };
}

TClimate Moonrise()
{
    // The three columns end in the same colour, so at that end the direction makes no difference.
    // The name begins with "lagoon", in keeping with the rule in scenes.h by which the shipped
    // pack leaves files out.
    return {
        .name = "lagoon",
        .azimuth = kMoonAzimuth,
        .towards = Column({0x50608E, 0x3C5C90, 0x254678, 0x142C58, 0x0A1636}),
        .across = Column({0x6A5C8A, 0x45528A, 0x243C72, 0x132854, 0x0A1636}),
        .away = Column({0xD0805C, 0x9A6E7C, 0x42508A, 0x1C3264, 0x0A1636}),
        .halo = {0.13f, 0.14f, 0.15f},
        .disc = {1.0f, 0.76f, 0.36f},
        .night = true,
        .cloudLight = {0.13f, 0.15f, 0.2f},
        .cloudShade = Linear(0x243458),
        .clouds = {{-14, 24, 0.9f, 7, 1.9f},
                   {17, 20, 1.0f, 6, 1.6f},
                   {3, 40, 0.7f, 11, 1.0f},
                   {-41, 28, 0.8f, 10, 3.2f},
                   {46, 30, 0.8f, 11, 3.0f},
                   {-84, 24, 0.8f, 9, 2.6f},
                   {92, 26, 0.8f, 9, 2.8f},
                   {165, 30, 0.8f, 11, 2.2f},
                   {-140, 28, 0.8f, 10, 2.4f}},
        .veilNear = {0.2f, 0.23f, 0.3f},
        .veilFar = {0.13f, 0.085f, 0.14f},
        .veilCover = 0.28f,
        .islandTint = {0.3f, 0.36f, 0.45f},
        .islands = {{-27, 20, 2.3f}, {33, 12, 1.2f}, {-110, 26, 2.0f}, {130, 18, 1.6f}},
        .sea = Linear(0x101E3A),
    };
}
