/*
 * Manages a corpse that outlives its soldier. Creation claims a place in a process-wide list or
 * removes the body, Take then moves the soldier's model in, and start removes a body that got
 * none, so Take has to run before start.
 */
#include "game/presentation/FallenBody.h"

#include <vector>

#include "platform/animation/AnimationController.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Scenes.h"
#include "platform/data/Fields.h"

using Platform::Ref;

namespace {

constexpr const char* ModelName = "Model";

// The bodies lying now; a removed one reads as empty and is dropped at the next count.
std::vector<Ref<FallenBody>>& Lying() {
    static std::vector<Ref<FallenBody>> bodies;
    return bodies;
}

}  // namespace

void FallenBody::Reflect(Platform::Fields& fields) {
    fields.Add("_maxBodies", _maxBodies, {0, 1000});
    fields.Add("_controller", _controller);
    fields.Operation("Remove", [this] { Remove(); });
}

void FallenBody::OnCreate() {
    auto& lying = Lying();
    std::erase_if(lying, [](const Ref<FallenBody>& body) { return !body || body->Object().IsDestroying(); });
    // The check precedes the push, so with a cap of 12 the thirteenth body is turned away, and a
    // cap of 0 refuses every one.
    if (static_cast<int>(lying.size()) >= _maxBodies) {
        Object().SetActive(false);
        return Remove();
    }
    lying.push_back(Self<FallenBody>());
}

void FallenBody::OnStart() {
    if (!Transform().Find(ModelName)) Remove();
}

void FallenBody::Take(const Platform::Transform& soldier) {
    auto model = soldier.Find(ModelName);
    if (!model || Object().IsDestroying()) return;
    // Detaching first, with the world pose kept, frees the body from its effect's lifetime.
    Transform().SetParent({}, true);
    model->SetParent(Object().TransformRef(), true);
    if (auto animator = Get<Platform::AnimationController>()) animator->SetController(_controller);
}

void FallenBody::Remove() {
    Platform::Scenes::Destroy(Object());
}
