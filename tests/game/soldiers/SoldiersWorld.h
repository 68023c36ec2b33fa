/*
 * Builds a whole match in code, so that soldier tests run against real managers and components
 * without asset files. The constructor resets shared services and registers templates and scene
 * builders; the scenes are built later, when loaded, from the public-facing fields below. A test
 * therefore changes those fields first, then calls LoadToMenu or StartGame, and only then uses the
 * manager accessors and soldier helpers. References between components go through the same data
 * reader that fills them from JSON, by way of Link.
 */
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/gate/Gate.h"
#include "game/gate/SoldierDeathByGate.h"
#include "game/gate/TutorialManager.h"
#include "game/match/GameManager.h"
#include "game/match/GameSettings.h"
#include "game/match/LevelDefinition.h"
#include "game/presentation/CameraController.h"
#include "game/registry/ServiceRegistry.h"
#include "game/soldiers/Ally.h"
#include "game/soldiers/AnimatorEventReceiver.h"
#include "game/soldiers/Enemy.h"
#include "game/soldiers/EnemyBoss.h"
#include "game/soldiers/Formation.h"
#include "game/soldiers/Health.h"
#include "game/soldiers/MeleeAttack.h"
#include "game/soldiers/SoldierMovement.h"
#include "game/soldiers/SpawnManager.h"
#include "kit/services/FirebaseKit.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimatorControllerAsset.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/core/Clock.h"
#include "platform/core/Scenes.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/random/GlobalRandom.h"
#include "tests/game/match/MatchFixture.h"
#include "tests/support/TempDir.h"

namespace Testing {

// A match built in code for the soldier components: scene 0 holds the managers, the registry and the
// formation; scenes 1 and 2 are the level (a gate, spawn points, the boss destination). The templates
// are real soldiers and a real boss. The level spawns nothing by itself unless a test says so.
class SoldiersWorld : public WorldTest {
protected:
    // Analytics, preferences, the random generator and the build flag are global and would carry
    // over from one test to the next, so each is put into a known state here. The analytics are
    // reset and given a folder before the component that uses them is created.
    SoldiersWorld() {
        Platform::AnalyticsSdk::Reset();
        Platform::AnalyticsSdk::SetDataFolder(_analyticsFolder.Path());
        world.CreateObject("Analytics")
            .Add<ZeltoGameKit::Firebase::FirebaseKit>();  // the match's events go out
        Platform::PreferenceStore::Close();
        // A fixed seed gives each test the same run of random numbers, whatever ran before it.
        Platform::GlobalRandom::Seed(5);
        Platform::Build::SetDevelopment(false);
        level->AlliesCount = 0;
        level->EnemiesCount = 0;
        level->InitialAllies = 0;
        world.SetSceneLoader(loader);
        // The builders capture this fixture and not copies of its fields, so they see whatever a
        // test has set by the time a scene is loaded.
        loader->scenes[0] = [this](SceneBuilder& scene) { BuildMainScene(scene); };
        loader->scenes[1] = loader->scenes[2] = [this](SceneBuilder& scene) { BuildLevelScene(scene); };
        AddTemplate("templates/ally", [this](SceneBuilder& scene, Platform::SceneObject& ally) {
            FillAlly(scene, ally, false);
        });
        AddTemplate("templates/allyWithTreasure", [this](SceneBuilder& scene, Platform::SceneObject& ally) {
            FillAlly(scene, ally, true);
        });
        AddTemplate("templates/enemy",
                    [this](SceneBuilder&, Platform::SceneObject& enemy) { FillEnemy(enemy); });
        AddTemplate("templates/boss",
                    [this](SceneBuilder& scene, Platform::SceneObject& boss) { FillBoss(scene, boss); });
        // Effect registers the template and returns it in one step, so no separate AddTemplate
        // call is needed.
        settings->EnemyDeathByCombatEffectTemplate =
            Effect("CombatDeathEffect");  // the boss's death needs one
    }

    // --- building

    void AddTemplate(const std::string& path,
                     std::function<void(SceneBuilder&, Platform::SceneObject&)> fill) {
        // Adding a path again replaces its template, so a test can put its own in place of one
        // made by the constructor.
        data.templates[path] = std::make_shared<CodeTemplate>(path, std::move(fill));
    }
    // The template must have been added before: `at` throws for an unknown path rather than making
    // an empty entry.
    Platform::TemplateRef Template(const std::string& path) { return data.templates.at(path); }
    // An effect template whose clones carry `tag`, so that a test can count and find them.
    Platform::TemplateRef Effect(const std::string& tag) {
        // The tag is captured by value, because the builder runs after this call has returned and
        // the caller's string may be gone. The particles sit on a child, so code that looks for
        // them has to search below the root.
        AddTemplate("effects/" + tag, [tag](SceneBuilder& scene, Platform::SceneObject& effect) {
            effect.SetTag(tag);
            scene.Object("Particles", &effect).Add<Platform::ParticleEffect>();
        });
        return Template("effects/" + tag);
    }

    // A controller asset with the soldiers' parameters; its attack clip lands its impact after 0.2 s.
    std::shared_ptr<const Platform::AnimatorControllerAsset> SoldierController() {
        // Parsed on first use and then shared by all soldiers and the boss, since each clone needs
        // the same parameters and clip.
        if (!_soldierController) {
            // The attack starts on the trigger with no blend and plays once. It lasts 0.5 s at
            // speed 1, with the impact event at 0.2 s, and returns to Idle at its end, so a new
            // trigger can start the next strike.
            _soldierController = MakeController(nlohmann::json::parse(R"({
                "parameters": [{"name": "run", "type": "Float"},
                               {"name": "melee_attack", "type": "Trigger"},
                               {"name": "melee_attack_speed", "type": "Float", "default": 1}],
                "clips": [{"name": "Attack", "length": 0.5, "events": [
                    {"time": 0.2, "function": "AnimationEventReceived", "stringParameter": "AttackImpactEvent"}]}],
                "layers": [{"name": "Base", "states": [
                    {"name": "Idle", "transitions": [
                        {"to": "Attack", "duration": 0, "conditions": [{"parameter": "melee_attack", "mode": "If"}]}]},
                    {"name": "Attack", "clip": "Attack", "loop": false, "speedParameter": "melee_attack_speed",
                     "transitions": [{"to": "Idle", "duration": 0, "hasExitTime": true, "exitTime": 1}]}]}]
            })"));
        }
        return _soldierController;
    }
    std::shared_ptr<const Platform::AnimatorControllerAsset> MakeController(const nlohmann::json& asset) {
        auto made = Platform::AnimatorControllerAsset::Make(asset, data);
        // Reports a refused asset as a test failure. ASSERT cannot be used, because the method
        // returns a value.
        EXPECT_TRUE(made) << "controller asset refused";
        // The cast is unchecked and relies on Make producing this type of asset.
        return std::static_pointer_cast<const Platform::AnimatorControllerAsset>(made);
    }
    Platform::AnimationController& AddAnimator(Platform::SceneObject& object) {
        auto& animator = object.Add<Platform::AnimationController>();
        animator.SetController(SoldierController());
        return animator;
    }

    // A soldier's trigger collider, as the templates carry it.
    static void AddTrigger(Platform::SceneObject& object, const std::string& tag) {
        object.SetTag(tag);
        object.Add<Platform::BoxCollider>().SetTrigger(true);
    }

    // Components are added before the links that point at them, because a link looks for the
    // matching component on its target. The ally is the only template here with a navigation
    // agent, which melee movement needs.
    void FillAlly(SceneBuilder& scene, Platform::SceneObject& ally, bool withTreasure) {
        AddTrigger(ally, "Ally");
        auto& agent = ally.Add<Platform::NavigationAgent>();
        // Starts switched off, so that the agent does not steer an ally walking in formation; the
        // movement component switches it on for melee mode.
        agent.SetEnabled(false);
        AddAnimator(ally);
        auto& movement = ally.Add<SoldierMovement>();
        auto& receiver = ally.Add<AnimatorEventReceiver>();
        auto& melee = ally.Add<MeleeAttack>();
        ally.Add<Health>();
        ally.Add<SoldierDeathByGate>();
        auto& component = ally.Add<Ally>();
        Link(scene.Object("Impact", &ally), component, "_meleeAttackImpactTransform");
        Link(ally, movement, "_animator");
        Link(ally, melee, "_animator");
        Link(ally, melee, "_animatorEventReceiver");
        (void)receiver;
        if (withTreasure) {
            // A child object that only the treasure variant has; in the plain ally the field stays
            // unset.
            auto& treasure = scene.Object("Treasure", &ally);
            Link(treasure, component, "_treasure");
        }
    }
    // Enemies get no agent, health or melee attack. The movement tests rely on the missing agent
    // to check that it is reported and that speed works without it.
    void FillEnemy(Platform::SceneObject& enemy) {
        AddTrigger(enemy, "Enemy");
        AddAnimator(enemy);
        Link(enemy, enemy.Add<SoldierMovement>(), "_animator");
        enemy.Add<SoldierDeathByGate>();
        enemy.Add<Enemy>();
    }
    // The boss has no SoldierMovement and no trigger collider: its own component does the walking
    // and drives the animator linked here.
    void FillBoss(SceneBuilder& scene, Platform::SceneObject& boss) {
        AddAnimator(boss);
        boss.Add<MeleeAttack>();
        boss.Add<Health>();
        auto& component = boss.Add<EnemyBoss>();
        Link(boss, component, "_animator");
        auto& impact = scene.Object("Impact", &boss);
        // Moved off the root so that a test can tell an effect placed at the impact point from one
        // placed at the boss.
        impact.Transform().SetLocalPosition({0, 2, 1});
        Link(impact, component, "_meleeAttackImpactTransform");
        auto& character = scene.Object("Character", &boss);
        // Read each time the template is filled, so a test sets the scale before the boss is
        // spawned.
        character.Transform().SetLocalScale(bossCharacterScale);
        Link(character, component, "_character");
    }
    // Points a reference field at `target` (the object, its transform or its matching component).
    void Link(Platform::SceneObject& target, Platform::Component& owner, std::string_view field) {
        // The id only has to be free during this call. With an empty map it is object0, and as the
        // entry is erased below, the next link may use the same name again.
        std::string id = "object" + std::to_string(data.objects.size());
        // The target must already be held by a shared pointer, or shared_from_this throws.
        data.objects[id] = target.shared_from_this();
        data.Set(owner, field, {{"ref", id}});
        data.objects.erase(id);  // the map would keep the object alive past its destruction
    }

    void BuildMainScene(SceneBuilder& scene) {
        auto& managers = scene.Object("Managers");
        auto& gameManager = managers.Add<GameManager>();
        // Registered before the next line, which looks the level up by this name. The map shares
        // the pointer, so the level a test edits is the one the manager plays.
        data.assets["levels/0"] = level;
        // Gives a list with a single level, in the form [{"asset": "levels/0"}].
        data.Set(gameManager, "_levels", nlohmann::json::array({{{"asset", "levels/0"}}}));
        auto& spawnManager = managers.Add<SpawnManager>();
        // These four names must match the paths registered in the constructor, where a test may
        // have put another template in the meantime.
        data.Set(spawnManager, "_allyTemplate", {{"template", "templates/ally"}});
        data.Set(spawnManager, "_allyWithTreasureTemplate", {{"template", "templates/allyWithTreasure"}});
        data.Set(spawnManager, "_enemyTemplate", {{"template", "templates/enemy"}});
        data.Set(spawnManager, "_enemyBossTemplate", {{"template", "templates/boss"}});
        managers.Add<TutorialManager>();
        managers.Add<CameraController>();
        auto& formation = scene.Object("Formation");
        formation.Transform().SetPositionAndRotation(formationPosition, formationRotation);
        // Without the component the object is still there, so a test can run a scene in which the
        // registry finds no formation.
        if (withFormation) formation.Add<Formation>();
        // The registry gets the fixture's own settings, so a change made by a test in mid-game,
        // such as a new effect template, reaches the running match.
        scene.Object("Services").Add<ServiceRegistry>().SetGameSettings(settings);
    }

    void BuildLevelScene(SceneBuilder& scene) {
        // The count may be 0 for a level without a gate. Each gate gets a small controller with
        // just the open flag, added ahead of the Gate component.
        for (int i = 0; i < levelGates; ++i) {
            auto& gate = scene.Object("Gate");
            gate.Add<Platform::AnimationController>().SetController(MakeController(nlohmann::json::parse(
                R"({"parameters": [{"name": "open", "type": "Bool"}],
                    "layers": [{"name": "Base", "states": [{"name": "Closed"}]}]})")));
            gate.Add<Gate>();
        }
        for (std::size_t i = 0; i < spawnPoints.size(); ++i) {
            auto& point = scene.Object("SpawnPoint");
            point.SetTag("SpawnPoint");
            point.Transform().SetPosition(spawnPoints[i]);
            // The list of rotations may be shorter than the list of points. With three points and
            // one rotation, the first point is turned and the other two keep the default.
            if (i < spawnRotations.size()) point.Transform().SetRotation(spawnRotations[i]);
        }
        auto& destination = scene.Object("BossDestination");
        // The boss's destination is found by this tag and not by the object's name; a level
        // without it gets an error and a boss that stands still.
        destination.SetTag("EnemyBossDestination");
        destination.Transform().SetPosition(bossDestination);
    }

    // --- running

    // Loads scene 0 and runs the start routine (the level set-up) until the menu shows.
    void LoadToMenu() {
        // ASSERT returns from the method it stands in, so this one has to stay void.
        ASSERT_TRUE(world.LoadNow(0));
        // The set-up is a routine spread over several frames, so frames run until the menu state
        // shows, up to 100. Values it reads, such as the number of initial allies, must be set
        // before this call.
        ASSERT_TRUE(FramesUntil([this] { return Manager().GameState() == GameState::Menu; }, 100));
    }
    void StartGame() {
        LoadToMenu();
        Manager().StartLevel();
    }

    // This and the three accessors below need scene 0 to be loaded. They look the object up on
    // each call and keep nothing, so after a reload they return the new managers and not the old
    // ones.
    Services& Registry() { return *Services::Instance(); }
    GameManager& Manager() { return *Registry().GameManager(); }
    SpawnManager& Spawner() { return *Registry().SpawnManager(); }
    Formation& TheFormation() { return *Registry().Formation(); }

    // A soldier cloned from its template at `position`, started (one frame passes).
    Ally& NewAlly(glm::vec3 position = {0, 0, 40}, const std::string& path = "templates/ally") {
        // The quaternion is written with w first, so 1, 0, 0, 0 means no rotation and the soldier
        // faces +z.
        auto clone = world.Clone(Template(path), position, glm::quat(1, 0, 0, 0));
        // The frame lets the components start before the test uses them. It runs in the current
        // game state, so a clone made in mid-fight already takes part in it.
        Frames();
        return *clone->Get<Ally>();
    }
    Enemy& NewEnemy(glm::vec3 position = {0, 0, 40}) {
        auto clone = world.Clone(Template("templates/enemy"), position, glm::quat(1, 0, 0, 0));
        Frames();
        return *clone->Get<Enemy>();
    }
    // An ally in the formation that stays where it is put (its speed is 0 until a spawn sets it).
    Ally& FormationAlly(glm::vec3 position = {0, 0, 0}) {
        Ally& ally = NewAlly(position);
        // Joined after the ally has started, because NewAlly has already let a frame pass.
        TheFormation().AddAlly(ally);
        return ally;
    }
    // What death by the gate does before it raises its event.
    static void KillByGate(Platform::Component& soldier, bool bonus = false) {
        // The order matters to listeners: the soldier is inactive and marked for destruction by
        // the time they are called.
        soldier.Object().SetActive(false);
        Platform::Scenes::Destroy(soldier.Object());
        // The component can still be reached after Destroy, because the object is removed at the
        // end of the frame and none has passed yet.
        auto deathByGate = soldier.Get<SoldierDeathByGate>();
        (bonus ? deathByGate->OnKilledByGateBonus : deathByGate->OnKilledByGate).Invoke();
    }

    // A trigger volume that tests hand to OnTriggerContact: tagged, on the given layer, and far below the
    // level so that nothing touches it by itself.
    Platform::BoxCollider& Volume(const std::string& tag, int layer = 0) {
        auto& object = Create(tag);
        // Only its collider, tag and layer matter to the tests, which pass it to the handler
        // themselves, so the place just has to be out of reach.
        object.Transform().SetPosition({0, -1000, 0});
        object.SetTag(tag);
        object.SetLayer(layer);
        auto& collider = object.Add<Platform::BoxCollider>();
        collider.SetTrigger(true);
        return collider;
    }

    static int CountTagged(const std::string& tag) {
        // A static method has no fixture to ask, so it goes through the current world. The cast to
        // int avoids a signed and unsigned comparison in the tests.
        return static_cast<int>(Platform::World::Current().FindObjectsWithTag(tag).size());
    }
    static float RunParameter(Platform::Component& component) {
        // The component's object must carry an animation controller, as the ally, enemy and boss
        // templates do. The value is the speed while running and 0 while standing.
        return component.Get<Platform::AnimationController>()->GetFloat(
            Platform::AnimationController::ParameterId("run"));
    }

    // From here down are the values a test may change. Positions, rotations and counts are read
    // when a scene is built, so they must be set before loading; a later change shows only after
    // the next load.
    std::shared_ptr<GameSettings> settings = std::make_shared<GameSettings>();
    std::shared_ptr<LevelDefinition> level = std::make_shared<LevelDefinition>();
    std::vector<glm::vec3> spawnPoints{{0, 0, 60}};
    std::vector<glm::quat> spawnRotations;  // by spawn point; the rest face +z
    glm::vec3 bossDestination{0, 0, 20};
    glm::vec3 formationPosition{0, 0, 0};
    glm::quat formationRotation{1, 0, 0, 0};
    glm::vec3 bossCharacterScale{1, 1, 1};
    bool withFormation = true;
    int levelGates = 1;  // in the level scene
    std::shared_ptr<CodeSceneLoader> loader = std::make_shared<CodeSceneLoader>();
    TestData data;

private:
    // Created before the constructor body runs, which passes its path to the analytics, so the
    // files of a test stay out of the working folder.
    TempDir _analyticsFolder;
    // Empty until SoldierController is first called.
    std::shared_ptr<const Platform::AnimatorControllerAsset> _soldierController;
};

}  // namespace Testing
