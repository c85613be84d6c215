// The kinds of particle in the two scenes. A Vec2 is a range, or a start and an end.
#pragma once

#include "engine/base/vector.h"

/// The spawn values of a sprite emitter.
struct TSprites {
    const char* texture;
    bool covers = false; ///< hides what is behind it, like smoke; otherwise it adds light
    float interval;
    float cone; ///< degrees from the axis
    Vec2 speed, life, size;
    float gravity = 0;
    float spin = 0;
    Vec3 axis = {0, 1, 0};
    Vec3 box = {}; ///< unless empty, they are born anywhere within this size
};

/// The spawn values of an emitter of copies of a model node.
struct TCopies {
    const char* model;
    float interval;
    Vec2 cone, speed, life;
    Vec3 axis = {0, 1, 0};
    Vec3 box = {};
};

inline constexpr Vec3 kUpAndDownwind = {-0.22f, 1, -0.45f};

// clang-format off
inline constexpr TSprites kFlames = {
    .texture = "flame.jpg", .interval = 0.05f, .cone = 12,
    .speed = {0.9f, 1.5f}, .life = {0.6f, 1}, .size = {1.3f, 0.4f}, .spin = 90, .box = {0.4f, 0.1f, 0.4f}};
inline constexpr TSprites kSparks = {
    .texture = "spark.jpg", .interval = 0.2f, .cone = 22,
    .speed = {1.2f, 2.4f}, .life = {1.2f, 2.2f}, .size = {0.12f, 0.05f}, .axis = kUpAndDownwind};
inline constexpr TSprites kFireSmoke = {
    .texture = "mist.tga", .covers = true, .interval = 0.5f, .cone = 10,
    .speed = {0.9f, 1.2f}, .life = {4, 6}, .size = {0.5f, 2.6f}, .gravity = 0.06f, .spin = 18, .axis = kUpAndDownwind};
inline constexpr TSprites kChimneySmoke = {
    .texture = "mist.tga", .covers = true, .interval = 0.3f, .cone = 9,
    .speed = {0.8f, 1.1f}, .life = {7, 9}, .size = {0.5f, 4.5f}, .gravity = 0.08f, .spin = 14, .axis = kUpAndDownwind};
inline constexpr TSprites kSpray = {
    .texture = "mist.tga", .covers = true, .interval = 0.02f, .cone = 32,
    .speed = {2.2f, 4.4f}, .life = {1.5f, 2.2f}, .size = {0.9f, 2.6f}, .gravity = 1, .spin = 30, .box = {2.5f, 0.2f, 2.5f}};
inline constexpr TSprites kWake = {
    .texture = "mist.tga", .covers = true, .interval = 0.04f, .cone = 90,
    .speed = {0.1f, 0.35f}, .life = {4, 7}, .size = {0.8f, 1.1f}, .gravity = 0.4f, .spin = 20, .box = {1.4f, 0.1f, 1.4f}};
inline constexpr TSprites kFireflies = {
    .texture = "spark.jpg", .interval = 0.12f, .cone = 180,
    .speed = {0.15f, 0.45f}, .life = {2, 5}, .size = {0.3f, 0.3f}, .box = {28, 3, 12}};

inline constexpr TCopies kSkyLanterns = {
    .model = "Sky lantern", .interval = 1.1f, .cone = {5, 42},
    .speed = {0.7f, 1.2f}, .life = {30, 50}, .axis = {0.45f, 1, 0.6f}};
inline constexpr TCopies kWaterLanterns = {
    .model = "Water lantern", .interval = 0.6f, .cone = {90, 90},
    .speed = {0.02f, 0.08f}, .life = {20, 40}, .box = {50, 0.01f, 23}};
// clang-format on
