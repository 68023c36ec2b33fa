/*
 * Emits bursts of particles and steps them until they expire. Play appends to the particle list;
 * each frame OnFrame hands the frame time to Simulate, which ages the particles, through Move when
 * the world's effects are drawn, then erases those that reached their lifetime. Only after that
 * does OnFrame look for an empty list and, if asked to, destroy the object.
 */
#include "platform/animation/ParticleEffect.h"

#include <cmath>
#include <numbers>

#include "platform/animation/ParticleEffects.h"
#include "platform/core/Clock.h"
#include "platform/core/World.h"
#include "platform/data/Fields.h"

namespace Platform {

namespace {

constexpr float EarthGravity = 9.81f;

// The i-th of `count` directions spread evenly over the sphere (a golden-angle spiral): a burst looks
// full without a random generator, and runs are reproducible.
glm::vec3 SpreadDirection(int i, int count) {
    const float goldenAngle = std::numbers::pi_v<float> * (3.0f - std::sqrt(5.0f));
    // The half step keeps directions off the poles: two particles get y = 0.5 and -0.5.
    float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    // The circle's radius at height y, which makes the direction unit length.
    float radius = std::sqrt(std::max(0.0f, 1.0f - y * y));
    float angle = goldenAngle * static_cast<float>(i);
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

}  // namespace

void ParticleEffect::Reflect(Fields& fields) {
    fields.Add("burstCount", _burstCount, {0, MaxBurstCount});
    fields.Add("lifetime", _lifetime);
    fields.Add("speed", _speed);
    fields.Add("size", _size);
    fields.Add("startColor", _startColor);
    fields.Add("endColor", _endColor);
    fields.Add("gravity", _gravity);
    fields.Add("playOnAwake", _playOnAwake);
    fields.Add("destroyWhenDone", _destroyWhenDone);
    fields.Operation("Play", [this] { Play(); });
}

void ParticleEffect::OnCreate() {
    World::Current().Service<ParticleEffects>().Join(*this);
    if (_playOnAwake) Play();
}

void ParticleEffect::Play() {
    // Set even for a burst of zero, so such an effect can still be destroyed when done.
    _played = true;
    for (int i = 0; i < _burstCount; ++i) {
        _particles.push_back(
            {glm::vec3(0), SpreadDirection(i, _burstCount) * _speed, 0.0f, _size, _startColor});
    }
}

void ParticleEffect::OnFrame() {
    Simulate(Clock::FrameTime());
    if (_played && _particles.empty() && _destroyWhenDone) {
        // Cleared first, so destruction is requested once per play.
        _played = false;
        World::Current().Destroy(Object());
    }
}

void ParticleEffect::Simulate(float deltaTime) {
    if (_particles.empty()) return;
    if (World::Current().Service<ParticleEffects>().Drawn()) {
        Move(deltaTime);
    } else {
        for (Particle& particle : _particles) particle.age += deltaTime;
    }
    // Tests the current lifetime, so changing it also affects particles already alive.
    std::erase_if(_particles, [this](const Particle& particle) { return particle.age >= _lifetime; });
}

void ParticleEffect::Move(float deltaTime) {
    // Gravity pulls toward the world's -y whatever the object's turn and scale.
    glm::vec3 gravity = glm::mat3(Transform().WorldToLocal()) * glm::vec3(0, -EarthGravity * _gravity, 0);
    for (Particle& particle : _particles) {
        particle.age += deltaTime;
        particle.velocity += gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
        // Age 0.5 of lifetime 2 mixes in a quarter of the end colour; the cap covers particles
        // past their lifetime, erased only afterwards.
        particle.color = glm::mix(_startColor, _endColor, std::min(1.0f, particle.age / _lifetime));
    }
}

}  // namespace Platform
