#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"

namespace Platform {

// A burst of particles flying out from its object in every direction, each living `lifetime` seconds,
// simulated on scaled time (frozen while the time scale is 0). Particles live in the object's local
// space, so moving, turning or scaling the object carries its particles along; gravity pulls them
// toward the world's -y. Drawing is the renderer's: it reads Particles().
//
// Scene data: "burstCount", "lifetime", "speed", "size", "startColor", "endColor" (colour over life,
// from birth to death), "gravity" (a multiple of 9.81 units/s²), "playOnAwake" (burst on creation),
// "destroyWhenDone" (destroy the object once the last particle has died).
class ParticleEffect : public Component {
public:
    struct Particle {
        glm::vec3 position{0};  // in the effect object's local space
        glm::vec3 velocity{0};  // local units per second
        float age = 0;          // seconds since birth
        float size = 0;         // diameter, local units
        glm::vec4 color{1};
    };

    // Emits a new burst of BurstCount() particles at the object's origin (on top of any still alive).
    void Play();
    // Alive particles are left.
    bool IsPlaying() const { return !_particles.empty(); }
    const std::vector<Particle>& Particles() const { return _particles; }

    int BurstCount() const { return _burstCount; }
    void SetBurstCount(int count) { _burstCount = count; }
    float Lifetime() const { return _lifetime; }
    void SetLifetime(float seconds) { _lifetime = seconds; }
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    float Size() const { return _size; }
    void SetSize(float size) { _size = size; }
    glm::vec4 StartColor() const { return _startColor; }
    void SetStartColor(glm::vec4 color) { _startColor = color; }
    glm::vec4 EndColor() const { return _endColor; }
    void SetEndColor(glm::vec4 color) { _endColor = color; }
    float Gravity() const { return _gravity; }
    void SetGravity(float gravity) { _gravity = gravity; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    bool DestroyWhenDone() const { return _destroyWhenDone; }
    void SetDestroyWhenDone(bool destroy) { _destroyWhenDone = destroy; }

    void Reflect(Fields& fields) override;
    void OnCreate() override;
    void OnFrame() override;

private:
    // Ages the particles by `deltaTime` seconds (moves and colours them too where they are drawn) and drops
    // the dead ones.
    void Simulate(float deltaTime);
    // Ages, moves and colours them: what the drawing shows.
    void Move(float deltaTime);

    // Every particle of a burst is simulated and drawn: data may ask for no more than this many at once.
    static constexpr int MaxBurstCount = 10000;
    int _burstCount = 30;
    float _lifetime = 1;
    float _speed = 5;
    float _size = 0.2f;
    glm::vec4 _startColor{1};
    glm::vec4 _endColor{1, 1, 1, 0};
    float _gravity = 0;
    bool _playOnAwake = true;
    bool _destroyWhenDone = false;
    bool _played = false;  // a burst was emitted: DestroyWhenDone may act once the particles are gone
    std::vector<Particle> _particles;
};

}  // namespace Platform
