// A burst of particles that fly out from the object and fade. It draws from a generator of its
// own so that effects never change the game's shared random sequence.
#pragma once

#include <random>
#include <span>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {

class ParticleEffect : public ComponentOf<ParticleEffect> {
public:
    struct Particle {
        Vec3 offset;  // world units from the object's position
        Vec3 velocity;
        float age = 0.0F;
    };

    int burstCount = 12;
    float lifetime = 0.5F;
    float speed = 1.5F;      // world units per second
    float startSize = 0.2F;  // world units
    Color startColor;
    Color endColor{1.0F, 1.0F, 1.0F, 0.0F};
    SpriteRef sprite;
    int sortingOrder = 0;
    int layer = 0;

    void Play();
    void Stop() { particles_.clear(); }
    bool IsPlaying() const { return !particles_.empty(); }
    std::span<const Particle> Particles() const { return particles_; }
    // 0 at birth, 1 at the end of its life.
    float LifeFraction(const Particle& particle) const;

protected:
    void OnUpdate() override;

private:
    std::vector<Particle> particles_;
    std::minstd_rand generator_;
};

// Plays the first particle effect on the object or its children; false when there is none.
bool PlayParticlesInChildren(GameObject& object);

}  // namespace engine
