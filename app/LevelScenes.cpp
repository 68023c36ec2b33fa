/*
 * Checks that the level scenes and templates named by the main scene's SpawnManager hold the
 * objects they need, by reading their JSON without building a scene. A requirement is a Need, a
 * description paired with a predicate, and a list of objects passes when every Need is met by at
 * least one of them. Check finds the spawner in scene 0, then sends the level scenes and after
 * them the templates through one Checker. That Checker words the failure into the caller's error
 * string and keeps the parsed files alive, since objects are passed around as pointers into them.
 */
#include "app/LevelScenes.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "app/LayerNames.h"
#include "platform/data/JsonSceneLoader.h"

using nlohmann::json;

namespace {

// What one kind of file must hold: objects that each need is met by, described for the error line.
struct Need {
    // Ends the error line after "needs", so it is a noun phrase such as: a collider tagged
    // "Castle".
    std::string what;
    std::function<bool(const json& object)> metBy;
};

// The result points into `object` itself and lives no longer than it. With several components of
// the type, the first is returned.
const json* ComponentOf(const json& object, std::string_view type) {
    if (!object.contains("components")) return nullptr;
    for (const auto& component : object["components"]) {
        if (component.value("type", "") == type) return &component;
    }
    return nullptr;
}

// One object must hold all the types: a "Gate" on one and an "AnimationController" on another do
// not add up.
bool Carries(const json& object, const std::vector<std::string>& types) {
    return std::all_of(types.begin(), types.end(),
                       [&object](const std::string& type) { return ComponentOf(object, type) != nullptr; });
}

bool HasCollider(const json& object) {
    const std::string_view colliders[] = {"BoxCollider", "SphereCollider", "CapsuleCollider"};
    return std::any_of(std::begin(colliders), std::end(colliders),
                       [&object](std::string_view type) { return ComponentOf(object, type) != nullptr; });
}

bool Tagged(const json& object, std::string_view tag) {
    return object.value("tag", "") == tag;
}

// A missing "active" counts as true. Only the object's own flag is read, not that of a parent.
bool Active(const json& object) {
    return object.value("active", true);
}

// The predicate captures the types by copy, because the Need outlives the argument it is made
// from.
Need ObjectWith(const std::vector<std::string>& types) {
    return {fmt::format("an object with {}", fmt::join(types, ", ")),
            [types](const json& object) { return Carries(object, types); }};
}

Need ColliderTagged(const std::string& tag) {
    return {fmt::format("a collider tagged \"{}\"", tag),
            [tag](const json& object) { return Tagged(object, tag) && HasCollider(object); }};
}

Need ActiveTagged(const std::string& tag) {
    return {fmt::format("an active object tagged \"{}\"", tag),
            [tag](const json& object) { return Tagged(object, tag) && Active(object); }};
}

// Each need may be met by a different object: the collider tagged "Gate" and the one on the gate
// layer need not be the same.
std::vector<Need> LevelNeeds(int gateLayer) {
    return {ObjectWith({"Gate", "AnimationController"}),
            ColliderTagged("Gate"),
            {fmt::format("a collider on the gate layer {}", gateLayer),
             [gateLayer](const json& object) {
                 // An object that states no layer counts as being on layer 0.
                 return object.value("layer", 0) == gateLayer && HasCollider(object);
             }},
            ActiveTagged("SpawnPoint"),
            ColliderTagged("Battleground"),
            ColliderTagged("Castle"),
            ActiveTagged("EnemyBossDestination")};
}

std::vector<Need> AllyNeeds() {
    return {ObjectWith({"Ally", "SoldierMovement", "NavigationAgent", "AnimationController", "MeleeAttack",
                        "AnimatorEventReceiver", "Health", "SoldierDeathByGate"}),
            ColliderTagged("Ally")};
}

// The first need that none of `objects` meets; empty when all are met.
std::optional<std::string> Unmet(const std::vector<Need>& needs, const std::vector<const json*>& objects) {
    // Needs are tried in list order, so their order decides which one is reported when several are
    // unmet. An empty object list fails the first need.
    for (const auto& need : needs) {
        if (std::none_of(objects.begin(), objects.end(),
                         [&need](const json* object) { return need.metBy(*object); }))
            return need.what;
    }
    return std::nullopt;
}

// Holds references to the loader and the error string, so both must outlive it.
class Checker {
public:
    Checker(Platform::JsonSceneLoader& loader, std::string& error) : _loader(loader), _error(error) {}

    // The objects of a scene or template file; empty after setting the error.
    std::optional<std::vector<const json*>> Objects(const std::string& path) {
        // Only a file that was read but is no array gets its message here; for a null result the
        // error is left to Parsed, which was handed the same string.
        auto read = _loader.Library().Parsed(path, _error);
        if (!read || !read->is_array()) {
            if (read) _error = path + ": expected a list of objects";
            return std::nullopt;
        }
        _files.push_back(read);
        std::vector<const json*> objects;
        for (const auto& object : *read) objects.push_back(&object);
        return objects;
    }

    // The spawn manager of scene 0; null when there is none.
    const json* SpawnManager(const std::vector<const json*>& mainObjects) {
        for (const json* object : mainObjects) {
            if (const json* spawner = ComponentOf(*object, "SpawnManager")) return spawner;
        }
        return nullptr;
    }

    bool LevelScene(const json& spawner, const char* field, int fallback, int gateLayer,
                    const std::vector<const json*>& mainObjects) {
        const auto& scenes = _loader.BuildList();
        // The fallback stands in for a field the scene data leaves out.
        int index = spawner.value(field, fallback);
        // Must come before the lookups below: with 3 scenes, -1 and 3 both stop here. The size is
        // never 0 at this point, as Check returns early on an empty build list, so the subtraction
        // cannot wrap.
        if (index < 0 || index >= static_cast<int>(scenes.size()))
            return Fail(fmt::format("build.json: SpawnManager's {} {} is not in the build list (0 to {})",
                                    field, index, scenes.size() - 1));
        // Compares the paths, not the index with 0, so a main scene listed a second time further
        // down is caught too.
        if (scenes[index] == scenes[0])
            return Fail(fmt::format(
                "build.json: build index {} (SpawnManager's {}) is the main scene '{}', not a level scene",
                index, field, scenes[0]));
        auto objects = Objects(scenes[index]);
        if (!objects) return false;
        // With the main scene's objects added, a need is met by an object of either scene.
        objects->insert(objects->end(), mainObjects.begin(), mainObjects.end());
        if (auto missing = Unmet(LevelNeeds(gateLayer), *objects))
            return Fail(fmt::format("{} (build index {}, SpawnManager's {}): a level scene needs {}",
                                    scenes[index], index, field, *missing));
        return true;
    }

    // Unlike a level scene, a template must meet its needs with its own objects, and its field has
    // no fallback.
    bool Template(const json& spawner, const char* field, const std::vector<Need>& needs) {
        const json* named = spawner.contains(field) ? &spawner[field] : nullptr;
        if (!named || !named->is_object() || !named->contains("template"))
            return Fail(fmt::format("{}: SpawnManager names no {}", _loader.BuildList()[0], field));
        std::string path = (*named)["template"].get<std::string>();
        auto objects = Objects(path);
        if (!objects) return false;
        if (auto missing = Unmet(needs, *objects))
            return Fail(fmt::format("{} (SpawnManager's {}): the template needs {}", path, field, *missing));
        return true;
    }

private:
    bool Fail(std::string line) {
        _error = std::move(line);
        return false;
    }

    Platform::JsonSceneLoader& _loader;
    std::string& _error;
    std::vector<std::shared_ptr<const json>> _files;  // held while their objects are pointed at
};

}  // namespace

// True also when there is nothing to check: an empty build list, or a main scene without a
// SpawnManager.
bool LevelScenes::Check(Platform::JsonSceneLoader& loader, std::string& error) {
    if (loader.BuildList().empty()) return true;
    Checker checker(loader, error);
    auto mainObjects = checker.Objects(loader.BuildList()[0]);
    if (!mainObjects) return false;
    const json* spawner = checker.SpawnManager(*mainObjects);
    if (!spawner) return true;
    // Read only once a spawner is found, so data without one passes without this file.
    auto layers = loader.Library().Load<LayerNames>("settings/layers.json", error);
    if (!layers) return false;
    int gateLayer = layers->Gate;
    // The chain stops at the first false, which keeps that failure's line in `error` from being
    // overwritten by a later check.
    return checker.LevelScene(*spawner, "_singleGateSceneBuindIndex", 1, gateLayer, *mainObjects) &&
           checker.LevelScene(*spawner, "_doubleGateSceneBuindIndex", 2, gateLayer, *mainObjects) &&
           checker.Template(*spawner, "_allyTemplate", AllyNeeds()) &&
           checker.Template(*spawner, "_allyWithTreasureTemplate", AllyNeeds()) &&
           checker.Template(
               *spawner, "_enemyTemplate",
               {ObjectWith({"Enemy", "SoldierMovement", "SoldierDeathByGate"}), ColliderTagged("Enemy")}) &&
           checker.Template(*spawner, "_enemyBossTemplate",
                            {ObjectWith({"EnemyBoss", "MeleeAttack", "Health", "AnimationController"})});
}
