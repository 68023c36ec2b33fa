/*
 * Drives the game in steps and decides when objects come to life and end. CreateComponents runs
 * OnCreate at once and queues the component, and StartPending gives it OnStart in a later step,
 * between input and physics. Destroy only marks objects and queues them; EndOfFrame then runs
 * their OnDestroy, takes them out of their scenes and last carries out the loads asked for during
 * the frame. Many loops go by index, because the callbacks they make may add to the list being
 * walked.
 */
#include "platform/core/World.h"

#include <fmt/format.h>

#include <atomic>
#include <cassert>

#include "platform/core/Clock.h"
#include "platform/log/Log.h"

namespace Platform {
namespace {
World* current = nullptr;

// Every object of the hierarchy below `root`, the root first, depth first.
void CollectHierarchy(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (auto& child : root.Transform().Children()) {
        if (child) CollectHierarchy(child->Object(), out);
    }
}
}  // namespace

World::World()
    : _scheduler(std::make_unique<Platform::Scheduler>()),
      _kept(std::make_unique<Scene>("KeptAcrossLoads", -1)),
      _previous(current) {
    // _previous took the old value before this line, so worlds nest: the one made last must end
    // first for `current` to be restored properly.
    current = this;
    Clock::Reset();
}

World::~World() {
    // Components see their OnDestroy while the world is still current.
    for (Scene* scene : LoadedScenes()) {
        for (auto& object : scene->Objects()) Destroy(*object);
    }
    // The pass above has marked the objects, so DestroyNow finds a doomed parent marked too and
    // does not detach its children one by one.
    for (Scene* scene : LoadedScenes()) {
        for (auto& object : scene->Objects()) DestroyNow(*object);
    }
    // Routines go first and services last, so objects that end with their scene can still reach a
    // service.
    _scheduler->Clear();
    _scenes.clear();
    _kept.reset();
    _services.clear();
    current = _previous;
}

World& World::Current() {
    assert(current && "No world: create a Platform::World first");
    return *current;
}

bool World::HasCurrent() {
    return current != nullptr;
}

Scene& World::AddScene(std::string name, int buildIndex) {
    // The scene has an allocation of its own, so the returned reference stays good when the list
    // grows.
    _scenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    return *_scenes.back();
}

Scene& World::ActiveScene() {
    if (_scenes.empty()) AddScene("Untitled", -1);
    return *_scenes.front();
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> scenes{_kept.get()};
    for (auto& scene : _scenes) scenes.push_back(scene.get());
    return scenes;
}

bool World::LoadScene(int buildIndex) {
    if (!_loader) {
        Log::Error(fmt::format("Cannot load scene {}: no scene loader", buildIndex));
        return false;
    }
    return _loader->Load(buildIndex, *this);
}

bool World::LoadNow(int buildIndex) {
    // The old scenes are gone before the loader is asked, so a refused load does not bring them
    // back.
    UnloadAllButKept();
    return LoadScene(buildIndex);
}

void World::LoadLater(int buildIndex) {
    _pendingLoads.push_back({buildIndex, false, nullptr});
}

SceneLoad World::LoadAdditive(int buildIndex) {
    SceneLoad load;
    // The caller's SceneLoad and the queue share this state; EndOfFrame reports the outcome
    // through it.
    _pendingLoads.push_back({buildIndex, true, load.Progress()});
    return load;
}

void World::UnloadAllButKept() {
    for (auto& scene : _scenes) {
        for (auto& object : scene->Objects()) Destroy(*object);
    }
    for (auto& scene : _scenes) {
        for (auto& object : scene->Objects()) DestroyNow(*object);
    }
    _scenes.clear();
    // What is still pending belongs to the kept scene (an OnDestroy above may have asked for it): it goes
    // at the end of the frame like any other destruction.
    std::erase_if(_pendingDestroy, [](const std::weak_ptr<SceneObject>& object) { return object.expired(); });
}

SceneObject& World::CreateObject(std::string name, Scene* scene) {
    auto object = MakePooled<SceneObject>(std::move(name));
    SceneObject& created = *object;
    (scene ? *scene : ActiveScene()).Adopt(std::move(object));
    MakeLive({&created});
    return created;
}

void World::MakeLive(const std::vector<SceneObject*>& objects) {
    // The whole batch is live before the first OnCreate, which may reach any other object in it.
    for (SceneObject* object : objects) object->_live = true;
    for (SceneObject* object : objects) {
        object->RefreshActiveInHierarchy();
        if (object->ActiveInHierarchy()) CreateComponents(*object);
    }
}

// Components that were created earlier are passed over, so switching an object off and on does not
// repeat their OnCreate.
void World::Activate(SceneObject& object) {
    CreateComponents(object);
}

void World::CreateComponents(SceneObject& object) {
    // By index: a component's OnCreate may add further components to its own object.
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        // A copy of the pointer, as OnCreate may grow the list and move its elements.
        auto component = object._components[i];
        if (component->_created) continue;
        // Set before the call: if OnCreate leads back here for the same object, this component is
        // not created twice.
        component->_created = true;
        _pendingStart.push_back(component);
        component->OnCreate();
        // OnCreate may have switched its object off or destroyed it. With components A, B and C,
        // if A switches the object off, B and C stay uncreated until Activate comes for them.
        if (!object._activeInHierarchy || object._destroying) return;
    }
}

Ref<SceneObject> World::Clone(const TemplateRef& source, glm::vec3 position, glm::quat rotation) {
    if (!source) return {};
    Scene& scene = ActiveScene();
    auto root = source->Build(scene, position, rotation);
    if (!root) return {};
    std::vector<SceneObject*> hierarchy;
    // Build has finished the whole hierarchy by now, and this order lets a parent's components be
    // created before its children's.
    CollectHierarchy(*root, hierarchy);
    MakeLive(hierarchy);
    return root->Self();
}

void World::Destroy(SceneObject& object) {
    object._destroyAsked = true;
    std::vector<SceneObject*> hierarchy;
    CollectHierarchy(object, hierarchy);
    for (SceneObject* node : hierarchy) {
        // Already queued, so asking twice adds nothing; the walk still goes on, to catch a child
        // attached since the first call.
        if (node->_destroying) continue;
        node->_destroying = true;
        node->ShareTakesFrames();
        _pendingDestroy.push_back(node->weak_from_this());
    }
}

void World::DestroyNow(SceneObject& object) {
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        auto component = object._components[i];
        // A component whose object was not active yet has had no OnCreate, so it gets no OnDestroy
        // either.
        if (component->_created) component->OnDestroy();
    }
    object._destroying = true;
    object.ShareTakesFrames();
    if (auto parent = object.Transform().Parent()) {
        // Only the top of a destroyed branch is cut off. In A > B > C, destroying B takes B from
        // A, while C stays under B because B is going too.
        if (!parent->Object().IsDestroying()) object.Transform().SetParent({}, false);
    }
}

std::vector<Ref<SceneObject>> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<Ref<SceneObject>> found;
    ForEachActiveObject([&](SceneObject& object) {
        if (object.CompareTag(tag)) found.push_back(object.Self());
    });
    return found;
}

void World::ForEachActiveObject(const std::function<void(SceneObject&)>& visit) const {
    for (Scene* scene : LoadedScenes()) {
        auto& objects = scene->Objects();
        // `visit` may create objects: the size is read again on each turn, so those added to this
        // scene are visited as well, and the copied pointer survives a growing list.
        for (std::size_t i = 0; i < objects.size(); ++i) {
            auto object = objects[i];
            if (object->ActiveInHierarchy() && !object->IsDestroying()) visit(*object);
        }
    }
}

std::size_t World::NewSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void World::AddService(std::size_t slot, std::unique_ptr<WorldService> service, FrameSystem* stepped) {
    // Slots are numbered over all worlds, so this table may have holes: if slot 5 is filled first,
    // it grows to 6 entries and 0 to 4 stay null, which FindService returns as not made.
    if (slot >= _services.size()) _services.resize(slot + 1);
    // Within a phase, systems step in the order their services were first made.
    if (stepped) _phases[static_cast<int>(stepped->Phase())].push_back(stepped);
    _services[slot] = std::move(service);
}

void World::Step(float unscaledDelta) {
    Clock::Advance(unscaledDelta);
    RunPhase(FramePhase::Input);
    StartPending();
    RunPhase(FramePhase::Physics);
    FrameComponents();
    _scheduler->Step(Clock::FrameTime(), unscaledDelta);
    RunPhase(FramePhase::Routines);
    for (auto phase : {FramePhase::Tweens, FramePhase::Animation, FramePhase::UiInput,
                       FramePhase::CameraFacing, FramePhase::Late}) {
        RunPhase(phase);
    }
    EndOfFrame();
}

void World::StepFrames(int count, float unscaledDelta) {
    for (int i = 0; i < count; ++i) Step(unscaledDelta);
}

void World::RunPhase(FramePhase phase) {
    auto& systems = _phases[static_cast<int>(phase)];
    // A system that makes a service of this same phase while stepping has it stepped in this pass
    // too.
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->Step();
}

void World::StartPending() {
    // Components created while starting others start on the next frame, as they would in any frame.
    std::vector<std::weak_ptr<Component>> pending;
    pending.swap(_pendingStart);
    for (auto& weak : pending) {
        auto component = weak.lock();
        if (!component || component->_started) continue;
        SceneObject& object = component->Object();
        // Leaves the queue without OnStart; OnDestroy still comes, since it depends on OnCreate
        // alone.
        if (object._destroying) continue;
        if (!object._activeInHierarchy) {
            _pendingStart.push_back(weak);  // starts once it is active again
            continue;
        }
        component->_started = true;
        component->OnStart();
    }
}

void World::FrameComponents() {
    // Components added during a scene's walk join its next one.
    _kept->Framed().Frame();
    for (std::size_t s = 0; s < _scenes.size(); ++s) _scenes[s]->Framed().Frame();
}

void World::EndOfFrame() {
    bool destroyed = !_pendingDestroy.empty();
    // OnDestroy may destroy further objects: they go in the same pass.
    for (std::size_t i = 0; i < _pendingDestroy.size(); ++i) {
        auto object = _pendingDestroy[i].lock();
        if (object && object->_destroying) DestroyNow(*object);
    }
    _pendingDestroy.clear();
    if (destroyed) {
        // Done once all the OnDestroy calls are over, so that they can still find the other
        // objects ending in this frame.
        for (Scene* scene : LoadedScenes()) scene->RemoveDestroyed();
    }

    std::vector<PendingLoad> loads;
    // A load asked for while these run, say by an OnCreate of the new scene, waits for the end of
    // the next frame.
    loads.swap(_pendingLoads);
    for (auto& load : loads) {
        // Loads run in the order asked, and a replacing one also drops what came before it:
        // additive 3, then replacing 5, leaves only 5 beside the kept scene.
        if (!load.additive) UnloadAllButKept();
        bool loaded = LoadScene(load.buildIndex);
        if (load.progress) {
            // Set for a refused load too, so a waiting caller goes on and reads `succeeded`.
            load.progress->done = true;
            load.progress->succeeded = loaded;
        }
    }
}

}  // namespace Platform
