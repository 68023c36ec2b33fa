#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Platform {

// Walks its scene object toward a destination on the ground plane: the object's height (y) never
// changes, and distances are measured in x and z only. It speeds up and slows down at `Acceleration`,
// braking so that it comes to rest as it enters the stopping distance, turns the object toward the way it
// walks at `AngularSpeed`, and keeps `Radius` apart from the other enabled agents. The NavigationSystem
// steps it once per frame on scaled time. Disabled, it neither moves nor turns its object and other agents
// do not keep apart from it.
class NavigationAgent : public Component {
public:
    bool Enabled() const { return _enabled; }
    // Disabling also drops the current velocity: re-enabled, the agent starts again from rest.
    void SetEnabled(bool enabled);

    // Top walking speed, units per second.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    // The agent is arrived once its ground distance to the destination is at most this.
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance) { _stoppingDistance = distance; }

    // The last destination set (its y is ignored); (0, 0, 0) before the first.
    glm::vec3 Destination() const { return _destination; }
    bool HasDestination() const { return _hasDestination; }
    void SetDestination(glm::vec3 destination);

    // The velocity it wants now, toward the destination at up to Speed and slowing for the stop; zero
    // when arrived, disabled or without a destination. Computed from the current pose, so a destination
    // set in OnFrame shows here at once.
    glm::vec3 DesiredVelocity() const;
    // The velocity it moved at in its last step (zero when disabled).
    glm::vec3 Velocity() const { return _velocity; }
    // Ground distance to the destination; 0 without one.
    float RemainingDistance() const;

    // Units per second squared, for speeding up and braking.
    float Acceleration() const { return _acceleration; }
    void SetAcceleration(float acceleration) { _acceleration = acceleration; }
    // Degrees per second.
    float AngularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond; }
    // Half the distance it keeps from another agent of the same radius.
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }

    void Reflect(Fields& fields) override;
    void OnCreate() override;

    // One step of `deltaTime` seconds: velocity, movement and turning (NavigationSystem calls it).
    void Steer(float deltaTime);

private:
    void Turn(glm::vec3 direction, float deltaTime);

    bool _enabled = true;
    float _speed = 3.5f;
    float _stoppingDistance = 0.0f;
    float _acceleration = 8.0f;
    float _angularSpeed = 120.0f;
    float _radius = 0.5f;
    glm::vec3 _destination{0};
    bool _hasDestination = false;
    glm::vec3 _velocity{0};
};

}  // namespace Platform
