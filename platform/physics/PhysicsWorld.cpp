#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>
#include <vector>

#include "platform/core/PoolAllocator.h"
#include "platform/core/SceneObject.h"
#include "platform/math/SameBits.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereGrid.h"

namespace Platform {
namespace {
// Broadphase groups: a pair is only ever made when one side is a trigger, so solid colliders never
// cost a narrow-phase test against each other.
constexpr int TriggerGroup = 1;
constexpr int SolidGroup = 2;
// Keeps degenerate (zero or near-zero) sizes from producing shapes the narrow phase cannot handle.
constexpr float MinExtent = 1e-4f;
// Up to this many colliders in Bullet's tree, a sphere of the grid tests each one's box in turn.
constexpr int MostTreeCollidersInTurn = 64;

// One collider's stand-in in the collision world. What the step reads for a body that only moved comes
// first, together, ahead of Bullet's object.
struct Body {
    Ref<Collider> collider;
    std::uint64_t placedAt = 0;  // the transform change count when it was last placed
    // What the shape and the broadphase entry were made from: a change rebuilds them.
    ColliderShape madeFrom;
    glm::vec3 madeAtScale{0};
    bool madeAsTrigger = false;
    bool joined = false;  // taking part: in Bullet's collision world, or in the sphere grid when inGrid
    bool inGrid = false;
    // What a moved grid sphere hands the grid, beside what the step reads first: the shape and Bullet's
    // object lie cache lines further on.
    int slot = -1;  // in the world's list, and its id in the sphere grid
    float gridRadius = 0;
    // What the placement was made from.
    bool placed = false;
    // For a root, the local rotation and scale that the pose's axes were made from.
    bool placedAsRoot = false;
    glm::vec3 placedCenter{0};
    glm::quat rootRotation{1, 0, 0, 0};
    glm::vec3 rootScale{1};
    // The centre carried along the pose's axes, as the two sums that pose * centre adds the position to.
    glm::vec3 centerAlongXY{0}, centerAlongZ{0};
    glm::mat4 pose{0};
    btCollisionObject object;
    // In the body, not on the heap: the step reads it for every moved body.
    std::variant<std::monostate, btBoxShape, btSphereShape, btCapsuleShape, btCapsuleShapeX, btCapsuleShapeZ>
        shape;
    std::uint64_t serial = 0;  // never reused, so that a pair never outlives either of its colliders
    // The pair search (PhysicsWorld::Impl::searches) at which its place or shape last changed.
    std::uint64_t changedAt = 0;
    // For a collider of Bullet's tree: its shape's box, as found at the search `boxAt`.
    std::uint64_t boxAt = 0;
    btVector3 boxLow{0, 0, 0}, boxHigh{0, 0, 0};
};

struct PairKey {
    std::uint64_t low, high;
    auto operator<=>(const PairKey&) const = default;
};

bool CanTouch(const Collider& collider) {
    const SceneObject& object = collider.Object();
    return object.ActiveInHierarchy() && !object.IsDestroying();
}

Body& BodyOf(const btCollisionObject* object) {
    return *static_cast<Body*>(object->getUserPointer());
}

// Sizes scale with the object's world scale, as the object's mesh does; negative sizes count as positive.
template <class Storage>
btCollisionShape& MakeShape(Storage& storage, const ColliderShape& shape, glm::vec3 scale) {
    scale = glm::abs(scale);
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            glm::vec3 half = glm::max(glm::abs(shape.size) * scale * 0.5f, glm::vec3(MinExtent));
            auto& box = storage.template emplace<btBoxShape>(btVector3(half.x, half.y, half.z));
            // The margin lies inside the box's extents; thin boxes need a thinner one.
            box.setMargin(std::min(box.getMargin(), std::min({half.x, half.y, half.z}) / 2));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return storage.template emplace<btSphereShape>(
                std::max(std::abs(shape.radius) * std::max({scale.x, scale.y, scale.z}), MinExtent));
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(shape.axis, 0, 2);
            float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            float radius = std::max(std::abs(shape.radius) * across, MinExtent);
            // Bullet's capsule height is the distance between the caps' centres.
            float between = std::max(std::abs(shape.height) * scale[axis] - 2 * radius, 0.0f);
            if (axis == 0) return storage.template emplace<btCapsuleShapeX>(radius, between);
            if (axis == 2) return storage.template emplace<btCapsuleShapeZ>(radius, between);
            return storage.template emplace<btCapsuleShape>(radius, between);
        }
    }
    return storage.template emplace<btSphereShape>(MinExtent);
}

bool SameAxes(const glm::mat4& a, const glm::mat4& b) {
    return SameBits(a[0], b[0]) && SameBits(a[1], b[1]) && SameBits(a[2], b[2]);
}

// Whether the local rotation and scale are still the ones a root's body made its axes from.
bool SameLocalAxes(const Transform& transform, const Body& body) {
    return body.placedAsRoot && SameBits(transform.LocalRotation(), body.rootRotation) &&
           SameBits(transform.LocalScale(), body.rootScale);
}

// A root's world pose straight from its local values: the same floats as its local matrix, without the
// matrix products; the body's axes are kept while its rotation and scale stay.
glm::mat4 RootPose(const Transform& transform, const Body& body) {
    glm::mat4 pose = body.pose;
    if (!SameLocalAxes(transform, body)) {
        glm::vec3 scale = transform.LocalScale();
        pose = glm::mat4(glm::mat3_cast(transform.LocalRotation()));
        for (int i = 0; i < 3; ++i) pose[i] *= scale[i];
    }
    pose[3] = glm::vec4(transform.LocalPosition(), 1);
    return pose;
}

// Where the collider's centre lies: the same floats as pose * centre, whose sums run (x + y) + (z +
// position), with the parts that do not move kept from when the axes or the centre last changed.
void Aim(Body& body, glm::vec3 center) {
    body.centerAlongXY = glm::vec3(body.pose[0] * center.x + body.pose[1] * center.y);
    body.centerAlongZ = glm::vec3(body.pose[2] * center.z);
}

btVector3 OriginOf(const Body& body) {
    glm::vec3 origin = body.centerAlongXY + (body.centerAlongZ + glm::vec3(body.pose[3]));
    return btVector3(origin.x, origin.y, origin.z);
}

// The body's Bullet object where the body is. A sphere of the grid that only moved has its Bullet object
// brought along only here, when a test needs it: the step hands the grid its centre alone, so that a crowd
// on the move leaves the cache lines of Bullet's objects untouched.
btCollisionObject& PlacedObject(Body& body) {
    if (body.inGrid) body.object.getWorldTransform().setOrigin(OriginOf(body));
    return body.object;
}

// The world scale along the object's axes, and the rotation of the collider. Under a mirroring scale one
// axis is flipped back: every shape is symmetric, so only the handedness changes.
btQuaternion RotationOf(const glm::mat4& pose, glm::vec3& scale) {
    glm::mat3 axes(pose);
    for (int i = 0; i < 3; ++i) {
        scale[i] = glm::length(axes[i]);
        axes[i] = scale[i] > 0 ? axes[i] / scale[i] : glm::vec3(i == 0, i == 1, i == 2);
    }
    if (glm::determinant(axes) < 0) axes[0] = -axes[0];
    glm::quat rotation = glm::normalize(glm::quat_cast(axes));
    return btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w);
}

// A sphere and a box (its core grown by its margin) touch when the sphere's centre lies within both
// radii of the core.
bool SphereTouchesBox(const btVector3& centre, btScalar radius, const btBoxShape& box,
                      const btTransform& place) {
    btVector3 local = place.invXform(centre);
    btVector3 half = box.getHalfExtentsWithoutMargin();
    btVector3 nearest(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                      std::clamp(local.z(), -half.z(), half.z()));
    btScalar reach = radius + box.getMargin();
    return (local - nearest).length2() <= reach * reach;
}

bool AabbsOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    btVector3 minA, maxA, minB, maxB;
    a.getCollisionShape()->getAabb(a.getWorldTransform(), minA, maxA);
    b.getCollisionShape()->getAabb(b.getWorldTransform(), minB, maxB);
    return TestAabbAgainstAabb2(minA, maxA, minB, maxB);
}

// Two convex shapes: every shape is a core (a point, a segment or a smaller box) grown by its margin; they
// touch when the cores overlap or lie at most both margins apart.
bool ConvexTouching(const btCollisionObject& a, const btCollisionObject& b) {
    auto* shapeA = static_cast<const btConvexShape*>(a.getCollisionShape());
    auto* shapeB = static_cast<const btConvexShape*>(b.getCollisionShape());
    const btTransform& placeA = a.getWorldTransform();
    const btTransform& placeB = b.getWorldTransform();
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(shapeA, placeA, shapeB, placeB, placeB.getOrigin() - placeA.getOrigin(),
                                   result)) {
        return result.status != btGjkEpaSolver2::sResults::Separated;
    }
    return result.distance <= shapeA->getMargin() + shapeB->getMargin();
}

bool IsSphere(const btCollisionObject& object) {
    return object.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

// Whether a sphere touches or overlaps another placed shape whose box its own box overlaps. `sphere()`
// gives the sphere's own object, which only a shape that needs the general test asks for (so that a sphere
// of the grid is not fetched).
template <class SphereObject>
bool SphereTouchesShape(const btVector3& centre, btScalar radius, const btCollisionObject& other,
                        SphereObject sphere) {
    if (IsSphere(other)) {
        return SphereGrid::Touch(centre, radius, other.getWorldTransform().getOrigin(),
                                 other.getCollisionShape()->getMargin());
    }
    if (other.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        return SphereTouchesBox(centre, radius, *static_cast<const btBoxShape*>(other.getCollisionShape()),
                                other.getWorldTransform());
    }
    return ConvexTouching(sphere(), other);
}

// Whether a sphere touches or overlaps another placed shape.
template <class SphereObject>
bool SphereTouching(const btVector3& centre, btScalar radius, const btCollisionObject& other,
                    SphereObject sphere) {
    if (!IsSphere(other)) {
        btVector3 reach(radius, radius, radius), low, high;
        other.getCollisionShape()->getAabb(other.getWorldTransform(), low, high);
        if (!TestAabbAgainstAabb2(centre - reach, centre + reach, low, high)) return false;
    }
    return SphereTouchesShape(centre, radius, other, sphere);
}

// Whether two placed shapes touch or overlap; a pair needs no more than that.
bool Touching(const btCollisionObject& a, const btCollisionObject& b) {
    for (auto [sphere, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        if (IsSphere(*sphere)) {
            return SphereTouching(sphere->getWorldTransform().getOrigin(),
                                  sphere->getCollisionShape()->getMargin(), *other,
                                  [sphere = sphere]() -> const btCollisionObject& { return *sphere; });
        }
    }
    return AabbsOverlap(a, b) && ConvexTouching(a, b);
}

// Whether the segment passes within a little of the box: Bullet's ray test takes a segment that passes
// within a hundredth of a shape for a hit.
bool SegmentNearBox(const btVector3& from, const btVector3& to, const btVector3& low, const btVector3& high) {
    double begin = 0, end = 1;
    for (int axis = 0; axis < 3; ++axis) {
        double start = from[axis], step = double(to[axis]) - start;
        double slack = 0.02 + 1e-5 * (std::abs(start) + std::abs(step) + std::abs(double(low[axis])) +
                                      std::abs(double(high[axis])));
        double lowest = low[axis] - slack, highest = high[axis] + slack;
        if (step == 0) {
            if (start < lowest || start > highest) return false;
            continue;
        }
        double a = (lowest - start) / step, b = (highest - start) / step;
        if (step < 0) std::swap(a, b);
        begin = std::max(begin, a);
        end = std::min(end, b);
    }
    return begin <= end;
}

// The nearest hit that passes the layer mask and the trigger setting, tested on the collider itself so
// that a layer change or a deactivation since the last step counts at once.
class FilteredClosestRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    FilteredClosestRay(const btVector3& from, const btVector3& to, std::uint32_t layerMask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), _layerMask(layerMask), _hitTriggers(hitTriggers) {}

    // The tree hands over every collider whose leaf the ray crosses, and a leaf is wider than its collider
    // (grown ahead of its motion): one whose own box the ray misses needs no ray test of its shape.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return SegmentNearBox(m_rayFromWorld, m_rayToWorld, proxy->m_aabbMin, proxy->m_aabbMax) &&
               Accepts(BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject)));
    }
    bool Accepts(const Body& body) const {
        const Collider* collider = body.collider.Get();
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
    // By slot; empty slots are free. From a pool, so that the step visits them in memory order.
    std::vector<std::shared_ptr<Body>> bodies;
    std::vector<int> freeSlots;
    std::uint64_t nextSerial = 1;
    std::vector<PairKey> touching;  // at the last step, sorted
    // The pairs found touching now, with their bodies, while a search runs.
    struct Touch {
        PairKey key;
        Body* a;
        Body* b;
    };
    std::vector<Touch> touchingNow;
    // The answers of the last search for the pairs of Bullet's broadphase whose colliders had not changed
    // then, sorted: a pair of colliders that stand still touches as it did (the level's lanes, triggers and
    // gates mostly stand still).
    struct Answer {
        PairKey key;
        bool touching;
    };
    std::vector<Answer> answers, answersNow;
    std::uint64_t searches = 1;  // pair searches begun, this one included
    // The colliders of Bullet's tree and their boxes, side by side, while there are few, every search.
    struct TreeCollider {
        btVector3 low, high;
        Body* body;
    };
    std::vector<TreeCollider> treeColliders;
    btVector3 treeLow{0, 0, 0}, treeHigh{0, 0, 0};
    struct NewPair {
        std::shared_ptr<Collider> a, b;
        PairKey key;
    };
    std::vector<NewPair> fresh;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    // Trigger spheres, a soldier's kind of collider, leave Bullet's tree for a grid rebuilt every step: a
    // crowd of them moving every frame would otherwise reinsert tree leaves all the time.
    SphereGrid grid;
    bool sphereGrid = true;

    bool GridTakes(const ColliderShape& shape, bool trigger) const {
        return sphereGrid && trigger && shape.kind == ColliderShape::Kind::Sphere;
    }

    void Leave(Body& body) {
        if (!body.joined) return;
        if (body.inGrid) {
            grid.Remove(body.slot);
        } else {
            world.removeCollisionObject(&body.object);
        }
        body.joined = false;
    }

    // Brings one body up to date with its collider: out of the world while inactive, otherwise placed
    // where the transform is now, with its shape rebuilt when the shape, the scale or the trigger flag
    // changed. A body that only moved keeps its rotation and scale: they come from the pose's axes alone.
    void Sync(Body& body) {
        Collider* collider = body.collider.Get();
        if (!collider || !CanTouch(*collider)) return Leave(body);
        const ColliderShape& shape = collider->Shape();
        bool trigger = collider->IsTrigger();
        glm::vec3 center = collider->Center();
        bool sameMake = body.joined && shape == body.madeFrom && trigger == body.madeAsTrigger &&
                        body.inGrid == GridTakes(shape, trigger);
        bool samePlace = sameMake && center == body.placedCenter;
        const Platform::Transform& transform = collider->Transform();
        if (samePlace && !transform.ChangedSince(body.placedAt)) return;
        body.placedAt = Platform::Transform::ChangeCount();
        if (samePlace && SameBits(center, body.placedCenter) && !transform.HasParent() &&
            SameLocalAxes(transform, body)) {
            return MoveRoot(body, transform.LocalPosition());
        }
        glm::vec3 scale = body.madeAtScale;
        if (!Place(body, transform, center, scale, samePlace)) return;
        // A placed body's broadphase entry follows it; a shape made at another scale is made again.
        if (sameMake && scale == body.madeAtScale) return Reposition(body);
        Rebuild(body, shape, scale, trigger);
    }

    // A root that kept its axes, its centre and its shape: only the origin moves.
    void MoveRoot(Body& body, glm::vec3 position) {
        // A root's pose ends in (position, 1). The position alone is compared: a four-part value built on
        // the stack and read back in halves stalls the processor's store forwarding.
        if (SameBits(position, glm::vec3(body.pose[3]))) return;
        body.pose[3] = glm::vec4(position, 1);
        if (body.inGrid) return PlaceInGrid(body);
        body.object.getWorldTransform().setOrigin(OriginOf(body));
        Reposition(body);
    }

    // Places a body from its pose, with the world scale into `scale` when the axes changed. False when
    // nothing changed. Never inlined: in the step's loop its registers and stack would cost every body.
    [[gnu::noinline]] static bool Place(Body& body, const Platform::Transform& transform, glm::vec3 center,
                                        glm::vec3& scale, bool samePlace);

    // Hands the broadphase the body's new place: the grid its sphere; Bullet's the box that Bullet's own
    // update would, the shape's box grown by the contact breaking threshold, a sphere's without a call into
    // the shape. Bullet's update drops a body whose box is very large unless it is static, and every body
    // here is a static collision object.
    void Reposition(Body& body) {
        if (body.inGrid) return PlaceInGrid(body);
        body.changedAt = searches;
        btVector3 low, high;
        if (const auto* sphere = std::get_if<btSphereShape>(&body.shape)) {
            btScalar radius = sphere->getRadius();
            const btVector3& center = body.object.getWorldTransform().getOrigin();
            low = center - btVector3(radius, radius, radius);
            high = center + btVector3(radius, radius, radius);
        } else {
            body.object.getCollisionShape()->getAabb(body.object.getWorldTransform(), low, high);
        }
        btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        low -= threshold;
        high += threshold;
        broadphase.setAabb(body.object.getBroadphaseHandle(), low, high, &dispatcher);
    }

    void PlaceInGrid(const Body& body) {
        btVector3 centre = OriginOf(body);
        grid.Place(body.slot, {centre.x(), centre.y(), centre.z()}, body.gridRadius);
    }

    [[gnu::noinline]] void Rebuild(Body& body, const ColliderShape& shape, glm::vec3 scale, bool trigger);

    // Every pair touching now (into touching), with the ones that were not touching at the last step
    // (into fresh, in the order of their ids): those Bullet's broadphase found, those among the grid's
    // spheres, and those between a sphere of the grid and a collider of Bullet's tree.
    void FindNewPairs() {
        touchingNow.clear();
        fresh.clear();
        // Room for a pair per body up front: a crowd that begins to touch then grows no buffer mid-match.
        touchingNow.reserve(bodies.size());
        touching.reserve(bodies.size());
        fresh.reserve(bodies.size());
        btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
        answersNow.clear();
        for (int i = 0; i < pairs.size(); ++i) {
            auto* objectA = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
            auto* objectB = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
            if (TouchingNow(*objectA, *objectB)) Consider(BodyOf(objectA), BodyOf(objectB));
        }
        std::sort(answersNow.begin(), answersNow.end(),
                  [](const Answer& x, const Answer& y) { return x.key < y.key; });
        std::swap(answers, answersNow);
        for (auto [a, b] : grid.FindTouchingPairs()) Consider(*bodies[a], *bodies[b]);
        if (GatherTreeColliders()) {
            grid.ForEachSortedMember(
                [this](int id, glm::vec3 centre, float radius) { TestTreeColliders(id, centre, radius); });
        } else {
            grid.ForEachSortedMember(
                [this](int id, glm::vec3 centre, float radius) { QueryTree(id, centre, radius); });
        }
        // Delivered in the order of the pairs' ids, not the broadphases': another broadphase (or another
        // pair cache order) plays a seeded run alike.
        std::sort(touchingNow.begin(), touchingNow.end(),
                  [](const Touch& x, const Touch& y) { return x.key < y.key; });
        FindFresh();
        ++searches;
    }

    // The colliders of Bullet's tree with their boxes, while there are few of them (a level's lanes, gates
    // and triggers): a sphere of the grid tests each box in turn, cheaper than a walk of the tree. A box is
    // found again only when its collider changed.
    bool GatherTreeColliders() {
        const btCollisionObjectArray& objects = world.getCollisionObjectArray();
        if (objects.size() > MostTreeCollidersInTurn) return false;
        // The same colliders with the same boxes keep the tree's box.
        bool changed = treeColliders.size() != static_cast<std::size_t>(objects.size());
        treeColliders.clear();
        for (int i = 0; i < objects.size(); ++i) {
            Body& body = BodyOf(objects[i]);
            if (body.boxAt == 0 || body.changedAt > body.boxAt) {
                objects[i]->getCollisionShape()->getAabb(objects[i]->getWorldTransform(), body.boxLow,
                                                         body.boxHigh);
                body.boxAt = searches;
                changed = true;
            }
            treeColliders.push_back({body.boxLow, body.boxHigh, &body});
        }
        if (changed) FindTreeBox();
        return true;
    }

    // The box around the tree's colliders, so that a sphere away from all of them costs one test. A box
    // that is not one (not a number) could overlap anything: then so does the tree's.
    void FindTreeBox() {
        constexpr btScalar Infinity = std::numeric_limits<btScalar>::infinity();
        treeLow.setValue(Infinity, Infinity, Infinity);
        treeHigh = -treeLow;
        for (const TreeCollider& collider : treeColliders) {
            for (int axis = 0; axis < 3; ++axis) {
                if (!(collider.low[axis] <= collider.high[axis])) {
                    treeLow.setValue(-Infinity, -Infinity, -Infinity);
                    treeHigh = -treeLow;
                    return;
                }
            }
            treeLow.setMin(collider.low);
            treeHigh.setMax(collider.high);
        }
    }

    void TestTreeColliders(int id, glm::vec3 centre, float radius) {
        btVector3 at(centre.x, centre.y, centre.z), reach(radius, radius, radius);
        btVector3 low = at - reach, high = at + reach;
        if (!TestAabbAgainstAabb2(low, high, treeLow, treeHigh)) return;
        for (const TreeCollider& other : treeColliders) {
            if (!TestAabbAgainstAabb2(low, high, other.low, other.high)) continue;
            Body& sphere = *bodies[id];
            auto sphereObject = [&sphere]() -> const btCollisionObject& { return PlacedObject(sphere); };
            if (SphereTouchesShape(at, radius, other.body->object, sphereObject))
                Consider(sphere, *other.body);
        }
    }

    // Whether a pair of Bullet's broadphase touches: as at the last search when neither collider changed
    // since.
    bool TouchingNow(const btCollisionObject& objectA, const btCollisionObject& objectB) {
        Body& a = BodyOf(&objectA);
        Body& b = BodyOf(&objectB);
        if (a.changedAt == searches || b.changedAt == searches) return Touching(objectA, objectB);
        PairKey key{std::min(a.serial, b.serial), std::max(a.serial, b.serial)};
        auto known = std::lower_bound(answers.begin(), answers.end(), key,
                                      [](const Answer& answer, const PairKey& k) { return answer.key < k; });
        bool touches =
            known != answers.end() && known->key == key ? known->touching : Touching(objectA, objectB);
        answersNow.push_back({key, touches});
        return touches;
    }

    // A pair whose shapes touch.
    void Consider(Body& a, Body& b) {
        Collider* colliderA = a.collider.Get();
        Collider* colliderB = b.collider.Get();
        // An object does not touch itself.
        if (!colliderA || !colliderB || &colliderA->Object() == &colliderB->Object()) return;
        // The older collider first, so that the pair reads the same whichever way a broadphase made it.
        if (b.serial < a.serial) return touchingNow.push_back({{b.serial, a.serial}, &b, &a});
        touchingNow.push_back({{a.serial, b.serial}, &a, &b});
    }

    // The pairs touching now (sorted) that were not touching at the last step, in order, by one walk along
    // both lists; what touches now is what the next step compares with.
    void FindFresh() {
        auto before = touching.begin();
        for (const Touch& now : touchingNow) {
            while (before != touching.end() && *before < now.key) ++before;
            if (before != touching.end() && *before == now.key) continue;
            fresh.push_back({now.a->collider.Weak().lock(), now.b->collider.Weak().lock(), now.key});
        }
        touching.clear();
        for (const Touch& now : touchingNow) touching.push_back(now.key);
    }

    // The colliders of Bullet's tree that a sphere of the grid touches. Each of the tree's two sets is
    // asked only when the sphere lies within its root's box, so that a sphere away from every collider
    // costs a few comparisons. The sphere's body is fetched only for a candidate.
    void QueryTree(int id, glm::vec3 centre, float radius) {
        struct Leaves final : btDbvt::ICollide {
            Impl& impl;
            int id;
            const btVector3& centre;
            btScalar radius;
            Leaves(Impl& impl, int id, const btVector3& centre, btScalar radius)
                : impl(impl), id(id), centre(centre), radius(radius) {}
            void Process(const btDbvtNode* leaf) override {
                auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
                const auto& other = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
                Body& sphere = *impl.bodies[id];
                auto sphereObject = [&sphere]() -> const btCollisionObject& { return PlacedObject(sphere); };
                if (SphereTouching(centre, radius, other, sphereObject))
                    impl.Consider(sphere, BodyOf(&other));
            }
        };
        btVector3 at(centre.x, centre.y, centre.z), reach(radius, radius, radius);
        btDbvtVolume box = btDbvtVolume::FromMM(at - reach, at + reach);
        for (const btDbvt& set : broadphase.m_sets) {
            if (!set.m_root || !Intersect(set.m_root->volume, box)) continue;
            Leaves leaves(*this, id, at, radius);
            set.collideTV(set.m_root, box, leaves);
        }
    }
};

bool PhysicsWorld::Impl::Place(Body& body, const Platform::Transform& transform, glm::vec3 center,
                               glm::vec3& scale, bool samePlace) {
    bool root = !transform.HasParent();
    glm::mat4 pose = root ? RootPose(transform, body) : transform.LocalToWorld();
    bool sameAxes = body.placed && SameAxes(pose, body.pose);
    if (samePlace && sameAxes && SameBits(pose[3], body.pose[3])) return false;
    btQuaternion rotation;
    if (!sameAxes) rotation = RotationOf(pose, scale);
    body.pose = pose;
    Aim(body, center);
    body.object.setWorldTransform(
        sameAxes ? btTransform(body.object.getWorldTransform().getBasis(), OriginOf(body))
                 : btTransform(rotation, OriginOf(body)));
    body.placed = true;
    body.placedCenter = center;
    body.placedAsRoot = root;
    body.rootRotation = transform.LocalRotation();
    body.rootScale = transform.LocalScale();
    return true;
}

void PhysicsWorld::Impl::Rebuild(Body& body, const ColliderShape& shape, glm::vec3 scale, bool trigger) {
    Leave(body);
    body.changedAt = searches;
    body.object.setCollisionShape(&MakeShape(body.shape, shape, scale));
    body.madeFrom = shape;
    body.madeAtScale = scale;
    body.madeAsTrigger = trigger;
    body.inGrid = GridTakes(shape, trigger);
    body.joined = true;
    if (body.inGrid) {
        body.gridRadius = std::get<btSphereShape>(body.shape).getRadius();
        return PlaceInGrid(body);
    }
    world.addCollisionObject(&body.object, trigger ? TriggerGroup : SolidGroup,
                             trigger ? TriggerGroup | SolidGroup : TriggerGroup);
}

namespace {
// Every component of the receiver's object hears of `other`, in order, for as long as both colliders
// can still touch: a handler that deactivates or destroys either ends the delivery. By index up to the
// count at the start, without copying the list: a handler may add components, which hear of later
// contacts only.
void Deliver(Collider& receiver, Collider& other) {
    const auto& components = receiver.Object().Components();
    for (std::size_t i = 0, count = components.size(); i < count; ++i) {
        if (!CanTouch(receiver) || !CanTouch(other)) return;
        std::shared_ptr<Component> component = components[i];
        if (component->IsCreated()) component->OnTriggerContact(other);
    }
}
}  // namespace

PhysicsWorld::PhysicsWorld(World&) : _impl(std::make_unique<Impl>()) {
    // Where many colliders of the tree move every frame, one tree-against-tree pass per step finds their
    // pairs faster than a query per moved collider.
    _impl->broadphase.m_deferedcollide = true;
    // A moved collider's tree leaf is grown ahead of it by half its size, so that one moving steadily is
    // reinserted every other step or so instead of every step (larger leaves make more candidate pairs).
    _impl->broadphase.setVelocityPrediction(1);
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
    auto body = MakePooled<Body>();
    body->slot = slot;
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
    _impl->FindNewPairs();
    // By index and by copy: a delivery may clone or destroy objects, whose colliders join or leave.
    for (std::size_t i = 0; i < _impl->fresh.size(); ++i) {
        auto pair = _impl->fresh[i];
        if (!CanTouch(*pair.a) || !CanTouch(*pair.b)) {
            auto& touching = _impl->touching;
            touching.erase(std::lower_bound(touching.begin(), touching.end(), pair.key));
            continue;
        }
        Deliver(*pair.a, *pair.b);
        Deliver(*pair.b, *pair.a);
    }
}

std::optional<RaycastHit> PhysicsWorld::CastRay(const Ray& ray, std::uint32_t layerMask,
                                                float maxDistance) const {
    float directionLength = glm::length(ray.direction);
    if (!(directionLength > 0) || !(maxDistance > 0) || layerMask == 0) return std::nullopt;
    glm::vec3 direction = ray.direction / directionLength;
    // Bullet needs an end point: an endless ray stops just past the farthest corner of every collider.
    btVector3 boundsMin, boundsMax;
    _impl->broadphase.getBroadphaseAabb(boundsMin, boundsMax);
    glm::vec3 gridMin, gridMax;
    if (_impl->grid.Bounds(gridMin, gridMax)) {
        boundsMin.setMin(btVector3(gridMin.x, gridMin.y, gridMin.z));
        boundsMax.setMax(btVector3(gridMax.x, gridMax.y, gridMax.z));
    }
    btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
    float reach = (from - (boundsMin + boundsMax) / 2).length() + (boundsMax - boundsMin).length() / 2 + 1;
    float length = std::min(maxDistance, reach);
    btVector3 to = from + btVector3(direction.x, direction.y, direction.z) * length;

    FilteredClosestRay result(from, to, layerMask, _raysHitTriggers);
    _impl->world.rayTest(from, to, result);
    // The grid's spheres are triggers: asked about one by one, near the ray, by Bullet's own ray test.
    if (_raysHitTriggers) {
        btTransform fromPlace(btMatrix3x3::getIdentity(), from), toPlace(btMatrix3x3::getIdentity(), to);
        _impl->grid.ForEachNear(ray.origin, direction, length, [&](int id) {
            Body& body = *_impl->bodies[id];
            if (!result.Accepts(body)) return;
            btCollisionObject& object = PlacedObject(body);
            btCollisionWorld::rayTestSingle(fromPlace, toPlace, &object, object.getCollisionShape(),
                                            object.getWorldTransform(), result);
        });
    }
    if (!result.hasHit()) return std::nullopt;
    const btVector3& point = result.m_hitPointWorld;
    return RaycastHit{BodyOf(result.m_collisionObject).collider,
                      {point.x(), point.y(), point.z()},
                      result.m_closestHitFraction * length};
}

void PhysicsWorld::SetGridForTriggerSpheres(bool on) {
    _impl->sphereGrid = on;
}

bool PhysicsWorld::GridForTriggerSpheres() const {
    return _impl->sphereGrid;
}

}  // namespace Platform
