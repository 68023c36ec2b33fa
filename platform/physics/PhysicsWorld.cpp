#include "platform/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace Platform {
namespace {
// Broadphase groups: a pair is only ever made when one side is a trigger, so solid colliders never
// cost a narrow-phase test against each other.
constexpr int TriggerGroup = 1;
constexpr int SolidGroup = 2;
// Keeps degenerate (zero or near-zero) sizes from producing shapes the narrow phase cannot handle.
constexpr float MinExtent = 1e-4f;

// One collider's stand-in in the collision world.
struct Body {
    Ref<Collider> collider;
    std::uint64_t serial = 0;  // never reused, so that a pair never outlives either of its colliders
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    bool inWorld = false;
    // What the shape and the broadphase entry were made from: a change rebuilds them.
    ColliderShape madeFrom;
    glm::vec3 madeAtScale{0};
    bool madeAsTrigger = false;
    glm::mat4 pose{0};
};

struct PairKey {
    std::uint64_t low, high;
    bool operator==(const PairKey&) const = default;
};

struct PairKeyHash {
    std::size_t operator()(const PairKey& key) const { return std::hash<std::uint64_t>()(key.low * 0x9E3779B97F4A7C15ull ^ key.high); }
};

bool CanTouch(const Collider& collider) {
    const SceneObject& object = collider.Object();
    return object.ActiveInHierarchy() && !object.IsDestroying();
}

Body& BodyOf(const btCollisionObject* object) { return *static_cast<Body*>(object->getUserPointer()); }

// Sizes scale with the object's world scale, as the object's mesh does; negative sizes count as positive.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, glm::vec3 scale) {
    scale = glm::abs(scale);
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            glm::vec3 half = glm::max(glm::abs(shape.size) * scale * 0.5f, glm::vec3(MinExtent));
            auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
            // The margin lies inside the box's extents; thin boxes need a thinner one.
            box->setMargin(std::min(box->getMargin(), std::min({half.x, half.y, half.z}) / 2));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(
                std::max(std::abs(shape.radius) * std::max({scale.x, scale.y, scale.z}), MinExtent));
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(shape.axis, 0, 2);
            float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            float radius = std::max(std::abs(shape.radius) * across, MinExtent);
            // Bullet's capsule height is the distance between the caps' centres.
            float between = std::max(std::abs(shape.height) * scale[axis] - 2 * radius, 0.0f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, between);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, between);
            return std::make_unique<btCapsuleShape>(radius, between);
        }
    }
    return nullptr;
}

// The world scale along the object's axes, and the rigid placement of the collider's centre. Under a
// mirroring scale one axis is flipped back: every shape is symmetric, so only the handedness changes.
btTransform PlacementOf(const glm::mat4& pose, glm::vec3 center, glm::vec3& scale) {
    glm::mat3 axes(pose);
    for (int i = 0; i < 3; ++i) {
        scale[i] = glm::length(axes[i]);
        axes[i] = scale[i] > 0 ? axes[i] / scale[i] : glm::vec3(i == 0, i == 1, i == 2);
    }
    if (glm::determinant(axes) < 0) axes[0] = -axes[0];
    glm::quat rotation = glm::normalize(glm::quat_cast(axes));
    glm::vec3 origin = glm::vec3(pose * glm::vec4(center, 1));
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), btVector3(origin.x, origin.y, origin.z));
}

// A manifold keeps points up to a small distance apart; only penetrating or touching ones count.
bool Touching(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        if (manifold.getContactPoint(i).getDistance() <= 0) return true;
    }
    return false;
}

// The nearest hit that passes the layer mask and the trigger setting, tested on the collider itself so
// that a layer change or a deactivation since the last step counts at once.
class FilteredClosestRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    FilteredClosestRay(const btVector3& from, const btVector3& to, std::uint32_t layerMask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), _layerMask(layerMask), _hitTriggers(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider* collider = BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject)).collider.Get();
        if (!collider || !CanTouch(*collider)) return false;
        if (collider->IsTrigger() && !_hitTriggers) return false;
        return (_layerMask >> collider->Object().Layer()) & 1u;
    }

private:
    std::uint32_t _layerMask;
    bool _hitTriggers;
};
}  // namespace

struct PhysicsWorld::Impl {
    // Bodies are declared before the collision world so that they outlive it: it unlinks them as it goes.
    std::vector<std::unique_ptr<Body>> bodies;  // by slot; empty slots are free
    std::vector<int> freeSlots;
    std::uint64_t nextSerial = 1;
    std::unordered_set<PairKey, PairKeyHash> touching;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};

    void Leave(Body& body) {
        if (!body.inWorld) return;
        world.removeCollisionObject(&body.object);
        body.inWorld = false;
    }

    // Brings one body up to date with its collider: out of the world while inactive, otherwise placed
    // where the transform is now, with its shape rebuilt when the shape, the scale or the trigger flag
    // changed.
    void Sync(Body& body) {
        Collider* collider = body.collider.Get();
        if (!collider || !CanTouch(*collider)) return Leave(body);
        glm::mat4 pose = collider->Transform().LocalToWorld();
        ColliderShape shape = collider->Shape();
        bool trigger = collider->IsTrigger();
        bool sameMake = body.inWorld && shape == body.madeFrom && trigger == body.madeAsTrigger;
        if (sameMake && pose == body.pose) return;
        glm::vec3 scale;
        btTransform placement = PlacementOf(pose, collider->Center(), scale);
        body.pose = pose;
        body.object.setWorldTransform(placement);
        if (sameMake && scale == body.madeAtScale) return world.updateSingleAabb(&body.object);
        Leave(body);
        body.shape = MakeShape(shape, scale);
        body.object.setCollisionShape(body.shape.get());
        body.madeFrom = shape;
        body.madeAtScale = scale;
        body.madeAsTrigger = trigger;
        world.addCollisionObject(&body.object, trigger ? TriggerGroup : SolidGroup,
                                 trigger ? TriggerGroup | SolidGroup : TriggerGroup);
        body.inWorld = true;
    }

    struct NewPair {
        std::shared_ptr<Collider> a, b;
        PairKey key;
    };

    // Every pair touching now, with the ones that were not touching at the last step.
    std::vector<NewPair> FindNewPairs(std::unordered_set<PairKey, PairKeyHash>& now) {
        std::vector<NewPair> fresh;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
            if (!Touching(manifold)) continue;
            Body& a = BodyOf(manifold.getBody0());
            Body& b = BodyOf(manifold.getBody1());
            auto colliderA = a.collider.Weak().lock();
            auto colliderB = b.collider.Weak().lock();
            // An object does not touch itself.
            if (!colliderA || !colliderB || &colliderA->Object() == &colliderB->Object()) continue;
            PairKey key{std::min(a.serial, b.serial), std::max(a.serial, b.serial)};
            now.insert(key);
            if (!touching.contains(key)) fresh.push_back({std::move(colliderA), std::move(colliderB), key});
        }
        return fresh;
    }
};

namespace {
// Every component of the receiver's object hears of `other`, in order, for as long as both colliders
// can still touch: a handler that deactivates or destroys either ends the delivery.
void Deliver(Collider& receiver, Collider& other) {
    auto components = receiver.Object().Components();
    for (auto& component : components) {
        if (!CanTouch(receiver) || !CanTouch(other)) return;
        if (component->IsCreated()) component->OnTriggerContact(other);
    }
}
}  // namespace

PhysicsWorld::PhysicsWorld(World&) : _impl(std::make_unique<Impl>()) {
    // Most colliders move every frame: one tree-against-tree pass per step finds their pairs faster than
    // a query per moved collider.
    _impl->broadphase.m_deferedcollide = true;
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider& collider) {
    if (collider._bodyId >= 0) return;
    int slot = static_cast<int>(_impl->bodies.size());
    if (!_impl->freeSlots.empty()) {
        slot = _impl->freeSlots.back();
        _impl->freeSlots.pop_back();
    } else {
        _impl->bodies.emplace_back();
    }
    auto body = std::make_unique<Body>();
    body->collider = collider.Self<Collider>();
    body->serial = _impl->nextSerial++;
    body->object.setUserPointer(body.get());
    collider._bodyId = slot;
    _impl->Sync(*body);
    _impl->bodies[slot] = std::move(body);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider._bodyId < 0) return;
    auto& body = _impl->bodies[collider._bodyId];
    _impl->Leave(*body);
    body.reset();
    _impl->freeSlots.push_back(collider._bodyId);
    collider._bodyId = -1;
}

// Follows the transforms, then delivers the pairs that started to touch. A pair skipped because one side
// was deactivated or destroyed by an earlier delivery is not remembered as touching.
void PhysicsWorld::Step() {
    for (auto& body : _impl->bodies) {
        if (body) _impl->Sync(*body);
    }
    _impl->broadphase.calculateOverlappingPairs(&_impl->dispatcher);
    _impl->dispatcher.dispatchAllCollisionPairs(_impl->broadphase.getOverlappingPairCache(),
                                                _impl->world.getDispatchInfo(), &_impl->dispatcher);
    std::unordered_set<PairKey, PairKeyHash> now(_impl->touching.size() * 2);
    auto fresh = _impl->FindNewPairs(now);
    _impl->touching = std::move(now);
    for (auto& pair : fresh) {
        if (!CanTouch(*pair.a) || !CanTouch(*pair.b)) {
            _impl->touching.erase(pair.key);
            continue;
        }
        Deliver(*pair.a, *pair.b);
        Deliver(*pair.b, *pair.a);
    }
}

std::optional<RaycastHit> PhysicsWorld::CastRay(const Ray& ray, std::uint32_t layerMask, float maxDistance) const {
    float directionLength = glm::length(ray.direction);
    if (!(directionLength > 0) || !(maxDistance > 0) || layerMask == 0) return std::nullopt;
    glm::vec3 direction = ray.direction / directionLength;
    // Bullet needs an end point: an endless ray stops just past the farthest corner of every collider.
    btVector3 boundsMin, boundsMax;
    _impl->broadphase.getBroadphaseAabb(boundsMin, boundsMax);
    btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
    float reach = (from - (boundsMin + boundsMax) / 2).length() + (boundsMax - boundsMin).length() / 2 + 1;
    float length = std::min(maxDistance, reach);
    btVector3 to = from + btVector3(direction.x, direction.y, direction.z) * length;

    FilteredClosestRay result(from, to, layerMask, _raysHitTriggers);
    _impl->world.rayTest(from, to, result);
    if (!result.hasHit()) return std::nullopt;
    const btVector3& point = result.m_hitPointWorld;
    return RaycastHit{BodyOf(result.m_collisionObject).collider, {point.x(), point.y(), point.z()},
                      result.m_closestHitFraction * length};
}

}  // namespace Platform
