// The motion of particles, apart from how they are drawn. All four emitters run on it.
#pragma once

#include "engine/base/matrix.h"

#include <array>

/// What a scene sets; docs/nodes/particles.md says what each does. Any finite values are safe.
struct TSpawnSettings {
    float Gravity = 0;
    float TimeToSpawn = 0.75f;
    int NumPerSpawn = 5;
    float SpawnMinConus = 0, SpawnMaxConus = 180;
    float WhenBlend = 1;
    float InitSize = 0.55f, FinalSize = 0.75f;
    float MinSpeed = 2, MaxSpeed = 3;
    float MinTimeLife = 0.75f, MaxTimeLife = 1.25f;
    float MinRotSpeed = 0, MaxRotSpeed = 0;
};

/// Where particles come from during one step.
struct TParticleSource {
    Vec3 position;
    /// Turns the cone, but not the box.
    Mat4 rotation;
    /// The edges of the box around `position`; nothing for a point.
    std::optional<Vec3> box;
    /// Whether particles get a rotation speed.
    bool spins = false;
    bool emitting = true;
};

struct TParticle {
    static constexpr float kPeakAlpha = 255;

    bool alive = false;
    Vec3 position, direction;
    float speed = 0;
    float age = 0, lifetime = 0;
    float initialSize = 0, finalSize = 0;
    float rotationSpeed = 0;

    float Size() const;
    /// From 0 to kPeakAlpha, with `fadeShare` of the lifetime spent fading: half of it in, half out.
    float Alpha(float fadeShare) const;
};

class TParticleSystem {
public:
    /// A particle that finds no free record is dropped.
    static constexpr int kCapacity = 400;

    /// Emits the bursts that fall due and moves the particles. The work is bounded, however long `dt` is.
    void Update(float dt, const TSpawnSettings& settings, const TParticleSource& source);
    /// Ends every particle; the time to the next burst stays.
    void Clear();

    template <class Visit>
    void ForEachLiving(Visit visit) const
    {
        for (const TParticle& particle : particles_)
            if (particle.alive)
                visit(particle);
    }

private:
    void Burst(const TSpawnSettings& settings, const TParticleSource& source);
    void Simulate(float dt, float gravity);

    std::array<TParticle, kCapacity> particles_;
    float spawnTimer_ = 0;
};
