/*
 * Simulates a burst of particles: Play fills the list with outward velocities, and OnUpdate moves
 * and ages them until they reach the lifetime and are erased. The effect counts as playing for as
 * long as the list holds a particle.
 */
#include "engine/ui/ParticleEffect.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

void ParticleEffect::Play() {
    // Seeding from the object's id at each play makes an object's bursts repeat exactly while its
    // settings stay the same.
    generator_.seed(static_cast<std::uint32_t>(Object().ObjectId()));
    std::uniform_real_distribution<float> unit(0.0F, 1.0F);
    particles_.clear();
    particles_.reserve(static_cast<std::size_t>(burstCount));
    for (int i = 0; i < burstCount; ++i) {
        // Each particle has its own slice of the circle and a random angle within it, which
        // spreads the burst evenly: of 12, particle 3 flies between 90 and 120 degrees.
        const float angle = 2.0F * std::numbers::pi_v<float> *
                            (static_cast<float>(i) + unit(generator_)) /
                            static_cast<float>(burstCount);
        // Between 60% and 100% of the speed: 0.9 to 1.5 for a speed of 1.5.
        const float velocity = speed * (0.6F + 0.4F * unit(generator_));
        particles_.push_back(
            {{}, {std::cos(angle) * velocity, std::sin(angle) * velocity, 0.0F}, 0.0F});
    }
}

float ParticleEffect::LifeFraction(const Particle& particle) const {
    // A lifetime of zero counts as already over, which also avoids dividing by it.
    return lifetime <= 0.0F ? 1.0F : Clamp01(particle.age / lifetime);
}

void ParticleEffect::OnUpdate() {
    if (particles_.empty()) {
        return;
    }
    const float dt = GetEngine().GetTime().DeltaTime();
    for (Particle& particle : particles_) {
        particle.age += dt;
        particle.offset = particle.offset + particle.velocity * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

bool PlayParticlesInChildren(GameObject& object) {
    if (auto* effect = object.GetComponentInChildren<ParticleEffect>(true)) {
        effect->Play();
        return true;
    }
    return false;
}

}  // namespace engine
