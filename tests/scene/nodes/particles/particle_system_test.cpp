/*
 * Checks how a particle system spawns, moves, fades and limits its particles. The tests pass
 * settings and an emitter pose to a single Update call, then read the survivors back as copies
 * through Living. One step, however long, must therefore give the complete result.
 */
#include "scene/nodes/particles/particle_system.h"

#include "engine/base/geometry.h"
#include "engine/base/math.h"
#include "tests/support/near.h"

#include <algorithm>

namespace {

std::vector<TParticle> Living(const TParticleSystem& system)
{
    std::vector<TParticle> living;
    system.ForEachLiving([&](const TParticle& particle) { living.push_back(particle); });
    return living;
}

TEST(ParticleSystem, LongStepIsCaughtUpBurstByBurst)
{
    TParticleSystem system;
    system.Update(3, {.NumPerSpawn = 1, .MinTimeLife = 9, .MaxTimeLife = 9}, {});
    std::vector<float> ages;
    for (const TParticle& particle : Living(system))
        ages.push_back(particle.age);
    // Lifetimes of 9 outlast the step of 3, so no particle has died yet. Binary floats hold these
    // ages without rounding, which allows an exact comparison.
    EXPECT_EQ(ages, (std::vector<float>{3, 3, 2.25f, 1.5f}));
}

TEST(ParticleSystem, GravityBendsTheDirectionOfTheTurnedCone)
{
    const TSpawnSettings jet{
        .Gravity = 2, .NumPerSpawn = 1, .SpawnMaxConus = 0, .MinSpeed = 4, .MaxSpeed = 4};
    TParticleSystem system;
    system.Update(0.25f, jet, {.position = {1, 2, 3}, .rotation = RotationX(kPi / 2)});
    // Gravity 2 over 0.25 takes 0.5 off direction.y, and speed 4 over 0.25 moves 1 unit along the
    // direction: y goes from 2 to 1.5, z from 3 to 4.
    EXPECT_TRUE(Near(Living(system).at(0).position, {1, 1.5f, 4}, 1e-3f));
}

TEST(ParticleSystem, DirectionsFillTheConeAndPositionsTheUnturnedBox)
{
    const TSpawnSettings ring{
        .NumPerSpawn = 400, .SpawnMinConus = 30, .SpawnMaxConus = 60, .MinSpeed = 0, .MaxSpeed = 0};
    TParticleSystem system;
    // The turn lays the cone's axis along +x, so acos(direction.x) is the angle from that axis.
    // Speed 0 leaves the particles where they spawned, and a box that turned too would swap its x
    // and y extents.
    system.Update(0.01f, ring, {.rotation = RotationZ(-kPi / 2), .box = Vec3{4, 1, 2}});
    TBoundBox positions;
    float least = 180, most = 0;
    for (const TParticle& particle : Living(system)) {
        positions.Include(particle.position);
        least = std::min(least, std::acos(particle.direction.x) * kRadToDeg);
        most = std::max(most, std::acos(particle.direction.x) * kRadToDeg);
    }
    EXPECT_TRUE(Near(positions.Min(), {-2, -0.5f, -1}, 0.1f));
    EXPECT_TRUE(Near(positions.Max(), {2, 0.5f, 1}, 0.1f));
    EXPECT_NEAR(least, 30, 1);
    EXPECT_NEAR(most, 60, 1);
}

TEST(ParticleSystem, AlphaRampsOverTheShareOfTheLifetime)
{
    const struct {
        float share, age, lifetime, alpha;
    } cases[] = {{1, 0, 4, 0},      {1, 1, 4, 127.5f},       {1, 2, 4, 255}, {1, 4, 4, 0},
                 {0.5f, 1, 4, 255}, {0.5f, 3.5f, 4, 127.5f}, {0, 0, 4, 255}, {1, 0, 0, 255}};
    // Each ramp lasts half the share: share 0.5 of lifetime 4 gives ramps of 1, so age 3.5 has 0.5
    // left and alpha 127.5. A zero share or lifetime gives full alpha.
    for (const auto& test : cases)
        EXPECT_FLOAT_EQ((TParticle{.age = test.age, .lifetime = test.lifetime}.Alpha(test.share)),
                        test.alpha);
}

TEST(ParticleSystem, AbsurdSettingsAndStepsEnd)
{
    // Both overflowing spawn rates must stop at 400 living particles, and a spawn time or count
    // that makes no sense must yield none.
    const struct {
        float timeToSpawn;
        int perSpawn;
        float dt;
        size_t least, most;
    } cases[] = {
        {0, 5, 1, 0, 0},
        {-1, 5, 1, 0, 0},
        {0.5f, -3, 1, 0, 0},
        {0.5f, INT32_MAX, 0.1f, 400, 400},
        {1e-38f, 5, 0.1f, 400, 400},
        {3e38f, 5, 0.1f, 5, 5},
        {0.01f, 1, 36000, 85, 115}, // hours leave the usual stream
        {0.01f, 1, 1e30f, 85, 115},
    };
    for (const auto& test : cases) {
        TParticleSystem system;
        system.Update(test.dt, {.TimeToSpawn = test.timeToSpawn, .NumPerSpawn = test.perSpawn}, {});
        EXPECT_GE(Living(system).size(), test.least) << test.timeToSpawn;
        EXPECT_LE(Living(system).size(), test.most) << test.timeToSpawn;
    }
}

} // namespace
