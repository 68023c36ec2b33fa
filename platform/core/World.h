#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/async/Scheduler.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneLoad.h"
#include "platform/core/Template.h"

namespace Platform {

class Component;
class Scene;
class SceneObject;

// Fills a new scene from the build list; provided by the data loader. Returns false, after logging
// why, when the scene is refused (then nothing of it was created).
class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    virtual bool Load(int buildIndex, class World& world) = 0;
};

// The running game: loaded scenes, the frame loop, the engine services and the routine scheduler.
// One world is current at a time (the game's, or a test's).
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // --- scenes
    // A new, empty loaded scene (loaders and tests fill it).
    Scene& AddScene(std::string name, int buildIndex);
    // The scene that clones and new objects go to: the first loaded scene that is not the kept one.
    Scene& ActiveScene();
    // The scene of objects kept across loads.
    Scene& KeptScene() { return *_kept; }
    // Every loaded scene in order, the kept scene first.
    std::vector<Scene*> LoadedScenes() const;
    void SetSceneLoader(std::shared_ptr<SceneLoader> loader) { _loader = std::move(loader); }
    // Replaces every scene (but kept objects) by the scene at `buildIndex`, right now.
    bool LoadNow(int buildIndex);
    // The same, at the end of the current frame.
    void LoadLater(int buildIndex);
    // Adds the scene at `buildIndex` at the end of the current frame; done from the next frame on.
    SceneLoad LoadAdditive(int buildIndex);

    // --- objects
    // A new live object in `scene` (default: the active scene).
    SceneObject& CreateObject(std::string name, Scene* scene = nullptr);
    // Makes freshly built objects live: creates the components of the active ones, in order.
    void MakeLive(const std::vector<SceneObject*>& objects);
    // Clones a template; its components' OnCreate has run when this returns. Empty template: empty ref.
    Ref<SceneObject> Clone(const TemplateRef& source, glm::vec3 position, glm::quat rotation);
    // Marks an object and its descendants for destruction at the end of the frame.
    void Destroy(SceneObject& object);
    // Called by an object that became active: creates and queues components that never ran.
    void Activate(SceneObject& object);

    template <class T>
    Ref<T> FindFirst() const;
    template <class T>
    std::vector<Ref<T>> FindAll() const;
    std::vector<Ref<SceneObject>> FindObjectsWithTag(std::string_view tag) const;
    // Calls `visit` for every active object in scene order.
    void ForEachActiveObject(const std::function<void(SceneObject&)>& visit) const;

    // --- frames
    // One fixed step of `unscaledDelta` seconds. It draws nothing: a frame draws once after its steps.
    void Step(float unscaledDelta);
    void StepFrames(int count, float unscaledDelta);
    Platform::Scheduler& Scheduler() { return *_scheduler; }

    // The engine service of type S, made on first use with S(World&); a FrameSystem joins its phase.
    template <class S>
    S& Service() {
        if (S* found = FindService<S>()) return *found;
        auto service = std::make_unique<S>(*this);
        S& made = *service;
        FrameSystem* stepped = nullptr;
        if constexpr (std::is_base_of_v<FrameSystem, S>) stepped = &made;
        AddService(SlotOf<S>(), std::move(service), stepped);
        return made;
    }
    template <class S>
    S* FindService() const {
        std::size_t slot = SlotOf<S>();
        return slot < _services.size() ? static_cast<S*>(_services[slot].get()) : nullptr;
    }

private:
    // A number of its own for each kind of service, the same in every world: its slot in _services.
    static std::size_t NewSlot();
    template <class S>
    static std::size_t SlotOf() {
        static const std::size_t slot = NewSlot();
        return slot;
    }
    void AddService(std::size_t slot, std::unique_ptr<WorldService> service, FrameSystem* stepped);
    void StartPending();
    void FrameComponents();
    void RunPhase(FramePhase phase);
    void EndOfFrame();
    void DestroyNow(SceneObject& object);
    void UnloadAllButKept();
    bool LoadScene(int buildIndex);
    void CreateComponents(SceneObject& object);

    std::unique_ptr<Platform::Scheduler> _scheduler;
    std::unique_ptr<Scene> _kept;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::shared_ptr<SceneLoader> _loader;
    std::vector<std::unique_ptr<WorldService>> _services;  // by slot; empty where not made
    std::vector<FrameSystem*> _phases[static_cast<int>(FramePhase::Count)];
    std::vector<std::weak_ptr<Component>> _pendingStart;
    std::vector<std::weak_ptr<SceneObject>> _pendingDestroy;
    struct PendingLoad {
        int buildIndex;
        bool additive;
        std::shared_ptr<SceneLoad::State> progress;
    };
    std::vector<PendingLoad> _pendingLoads;
    World* _previous;
};

}  // namespace Platform

#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace Platform {

template <class T>
Ref<T> World::FindFirst() const {
    for (Scene* scene : LoadedScenes()) {
        for (auto& object : scene->Objects()) {
            if (!object->ActiveInHierarchy() || object->IsDestroying()) continue;
            if (auto found = object->template Get<T>()) return found;
        }
    }
    return {};
}

template <class T>
std::vector<Ref<T>> World::FindAll() const {
    std::vector<Ref<T>> all;
    for (Scene* scene : LoadedScenes()) {
        for (auto& object : scene->Objects()) {
            if (!object->ActiveInHierarchy() || object->IsDestroying()) continue;
            for (auto& found : object->template GetAll<T>()) all.push_back(found);
        }
    }
    return all;
}

}  // namespace Platform
