/*
 * Emits, moves and ages particles held in a fixed store. Update counts spawnTimer_ down; each time
 * it is below zero, Burst fills dead records and the timer gains one interval, with Simulate
 * advancing the living between bursts and for the rest of the step. A record is free for reuse as
 * soon as its particle has outlived its lifetime.
 */
#include "scene/nodes/particles/particle_system.h"

#include "engine/base/math.h"

#include <algorithm>

namespace {

/// Of more bursts than this in one step only the last are emitted. They are enough to fill the store.
constexpr float kMaxBursts = 1024;

float RandomBetween(float low, float high)
{
    return Lerp(low, high, RandomFraction());
}

Vec3 RandomDirection(const TSpawnSettings& settings)
{
    const float azimuth = RandomFraction() * 360 * kDegToRad;
    const float fromAxis = RandomBetween(settings.SpawnMinConus - 0.02f, settings.SpawnMaxConus - 0.02f);
    // The cone's angle is measured from the y axis: 0 points up, 90 sideways and 180 down. At 30
    // degrees the elevation is about 60, so y is about 0.87.
    const float elevation = (89.99f - fromAxis) * kDegToRad;
    return {std::cos(elevation) * std::cos(azimuth), std::sin(elevation),
            std::cos(elevation) * std::sin(azimuth)};
}

TParticle SpawnParticle(const TSpawnSettings& settings, const TParticleSource& source)
{
    TParticle particle{.alive = true,
                       .position = source.position,
                       .initialSize = settings.InitSize,
                       .finalSize = settings.FinalSize};
    particle.speed = RandomBetween(settings.MinSpeed, settings.MaxSpeed);
    particle.lifetime = RandomBetween(settings.MinTimeLife, settings.MaxTimeLife);
    particle.direction = TransformNormal(RandomDirection(settings), source.rotation);
    if (source.box) {
        // The position is the centre of the box: a width of 4 shifts a particle by -2 to 2. The
        // source's rotation turns the direction but not this shift.
        for (int axis = 0; axis < 3; ++axis)
            particle.position[axis] += (RandomFraction() - 0.5f) * (*source.box)[axis];
    }
    if (source.spins)
        particle.rotationSpeed = RandomBetween(settings.MinRotSpeed, settings.MaxRotSpeed);
    return particle;
}

} // namespace

float TParticle::Size() const
{
    return Lerp(initialSize, finalSize, lifetime > 0 ? age / lifetime : 0);
}

float TParticle::Alpha(float fadeShare) const
{
    // The share is split between fading in and fading out. With a lifetime of 2 and a share of 1,
    // each takes 1 second: half the peak is reached at 0.5, the peak at 1, and half again at 1.5.
    const float fadeTime = lifetime * fadeShare * 0.5f;
    if (age < fadeTime)
        return kPeakAlpha * age / fadeTime;
    if (fadeTime > 0 && age > lifetime - fadeTime)
        return kPeakAlpha * (lifetime - age) / fadeTime;
    return kPeakAlpha;
}

void TParticleSystem::Update(float dt, const TSpawnSettings& settings, const TParticleSource& source)
{
    const float interval = settings.TimeToSpawn;
    // An interval that has just been shortened holds at once.
    spawnTimer_ = std::min(spawnTimer_, interval) - dt;
    // Holding the timer at zero stops a silent emitter from saving up bursts, so on resuming it
    // starts with the current step. It also keeps an interval of zero out of the loop below, which
    // would never end.
    if (!source.emitting || interval <= 0)
        spawnTimer_ = std::max(spawnTimer_, 0.0f);

    // With an interval of 0.01 the limit is 10.24 seconds. A step of 60 first ages the living by
    // 49.76 without emitting, then handles the remaining 10.24 as usual.
    if (const float longest = kMaxBursts * interval; spawnTimer_ < 0 && -spawnTimer_ > longest) {
        Simulate(dt - longest, settings.Gravity);
        dt = longest;
        spawnTimer_ = -longest;
    }

    // A long step is caught up in pieces, so that earlier bursts have aged when later ones are born.
    for (bool first = true; spawnTimer_ < 0; first = false) {
        spawnTimer_ += interval;
        Burst(settings, source);
        if (!first) {
            Simulate(interval, settings.Gravity);
            dt -= interval;
        }
    }
    // Rounding in the repeated subtraction can leave dt slightly below zero, and time must not run
    // backwards.
    Simulate(std::max(dt, 0.0f), settings.Gravity);
}

void TParticleSystem::Clear()
{
    particles_.fill({});
}

void TParticleSystem::Burst(const TSpawnSettings& settings, const TParticleSource& source)
{
    int wanted = settings.NumPerSpawn;
    // Only dead records are taken. When the store is full the rest of the burst is dropped, and no
    // living particle is cut short.
    for (auto record = particles_.begin(); wanted > 0 && record != particles_.end(); ++record) {
        if (!record->alive) {
            *record = SpawnParticle(settings, source);
            --wanted;
        }
    }
}

void TParticleSystem::Simulate(float dt, float gravity)
{
    for (TParticle& particle : particles_) {
        if (!particle.alive)
            continue;
        // Gravity bends the direction, which is not normalised again, and the speed multiplies the
        // result, so faster particles also fall faster. From a level start, half a second at
        // gravity 1 and speed 2 gives a y of -0.5 and a drop of 0.5.
        particle.direction.y -= dt * gravity;
        particle.position += particle.direction * (dt * particle.speed);
        particle.age += dt;
        particle.alive = particle.age <= particle.lifetime;
    }
}
