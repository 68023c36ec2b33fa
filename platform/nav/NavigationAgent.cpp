#include "platform/nav/NavigationAgent.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/nav/NavigationSystem.h"

namespace Platform {

namespace {

// Closer than this to the edge of the stopping distance counts as arrived, so that rounding on the last
// step does not leave the agent creeping forever at a speed too small to see.
constexpr float ArrivalTolerance = 1e-4f;

glm::vec3 OnGround(glm::vec3 vector) {
    return {vector.x, 0.0f, vector.z};
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDelta) {
    glm::vec3 offset = target - current;
    float distance = glm::length(offset);
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + offset / distance * maxDelta;
}

// The turn about the vertical that faces a way on the ground (its y is ignored), from the way's cosine c
// and sine s without a trigonometric call or a look-rotation matrix: the half-angle's cosine and sine are
// in proportion to (1 + c, s) and to (s, 1 - c); the form without a cancellation is taken.
glm::quat FacingAlong(glm::vec3 way) {
    glm::vec2 along = glm::normalize(glm::vec2(way.x, way.z));  // (s, c)
    if (along.y >= 0.0f) return glm::normalize(glm::quat(1.0f + along.y, 0, along.x, 0));
    return glm::normalize(glm::quat(along.x, 0, 1.0f - along.y, 0));
}

glm::quat RotateTowards(glm::quat from, glm::quat to, float maxRadians) {
    float cosine = std::min(std::abs(glm::dot(from, to)), 1.0f);
    // The angle between them is at most pi * sqrt(1 - cosine), as 1 - cos x >= 4 x^2 / pi^2 for the half
    // angle x (up to a right angle): a walker that already faces its way within a step's turn costs no arc
    // cosine.
    if (glm::pi<float>() * std::sqrt(1.0f - cosine) <= maxRadians) return to;
    float angle = 2.0f * std::acos(cosine);
    if (angle <= maxRadians) return to;
    return glm::slerp(from, to, maxRadians / angle);
}

}  // namespace

void NavigationAgent::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) _velocity = glm::vec3(0);
}

void NavigationAgent::SetDestination(glm::vec3 destination) {
    _destination = destination;
    _hasDestination = true;
}

float NavigationAgent::RemainingDistance() const {
    if (!_hasDestination) return 0.0f;
    return glm::length(OnGround(_destination - Transform().Position()));
}

glm::vec3 NavigationAgent::DesiredVelocity() const {
    if (!_enabled || !_hasDestination) return glm::vec3(0);
    glm::vec3 offset = OnGround(_destination - Transform().Position());
    float remaining = glm::length(offset);
    float brakingRoom = remaining - std::max(_stoppingDistance, 0.0f);
    if (brakingRoom <= ArrivalTolerance) return glm::vec3(0);
    // The fastest speed from which braking at Acceleration still comes to rest at the stopping distance.
    float speed =
        std::min(std::max(_speed, 0.0f), std::sqrt(2.0f * std::max(_acceleration, 0.0f) * brakingRoom));
    return offset / remaining * speed;
}

void NavigationAgent::Steer(float deltaTime) {
    glm::vec3 desired = DesiredVelocity();
    if (desired == glm::vec3(0)) {
        _velocity = glm::vec3(0);
        return;
    }
    _velocity = MoveTowards(_velocity, desired, std::max(_acceleration, 0.0f) * deltaTime);
    glm::vec3 step = _velocity * deltaTime;
    // The last step ends on the edge of the stopping distance instead of crossing into it.
    glm::vec3 offset = OnGround(_destination - Transform().Position());
    float brakingRoom = glm::length(offset) - std::max(_stoppingDistance, 0.0f);
    if (glm::length(step) >= brakingRoom) step = glm::normalize(offset) * brakingRoom;
    Transform().SetPosition(Transform().Position() + step);
    Turn(_velocity, deltaTime);
}

void NavigationAgent::Turn(glm::vec3 direction, float deltaTime) {
    if (glm::dot(direction, direction) == 0.0f) return;
    glm::quat facing = FacingAlong(direction);
    float maxTurn = glm::radians(std::max(_angularSpeed, 0.0f)) * deltaTime;
    Transform().SetRotation(RotateTowards(Transform().Rotation(), facing, maxTurn));
}

void NavigationAgent::Reflect(Fields& fields) {
    fields.Add("enabled", _enabled);
    fields.Add("speed", _speed);
    fields.Add("stoppingDistance", _stoppingDistance);
    fields.Add("acceleration", _acceleration);
    fields.Add("angularSpeed", _angularSpeed);
    fields.Add("radius", _radius);
}

void NavigationAgent::OnCreate() {
    World::Current().Service<NavigationSystem>().Register(*this);
}

}  // namespace Platform
