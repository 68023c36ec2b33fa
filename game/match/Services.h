#pragma once

#include <memory>
#include <string_view>

#include "kit/core/SceneSingletonBehaviour.h"
#include "platform/core/Ref.h"

struct GameSettings;
class GameManager;
class InputManager;
class CameraController;
class SpawnManager;
class Formation;
class AllyFormation;
class LevelSpawner;
class TutorialManager;
class Gate;

// The registry through which game components find the scene's managers and the tuning data. One per
// main scene; it refers to the managers but owns none of them. Every game folder reads it, so it names the
// managers without knowing them: the registry the scene carries (ServiceRegistry, in the folder above all
// the others) finds them and fills the entries.
class Services : public ZeltoGameKit::Core::SceneSingletonBehaviour<Services> {
public:
    void Reflect(Platform::Fields& fields) override;

    const std::shared_ptr<::GameSettings>& GameSettings() const { return _gameSettings; }
    // The loaded registry's settings asset. Without one (no registry, or a scene that names no asset) an
    // error line, and a fresh asset's values, so that the match still plays instead of crashing.
    static const ::GameSettings& SettingsOrDefaults();
    // The loaded registry's entry, as in Find(&Services::GameManager); empty when there is no registry.
    template <class T>
    static Platform::Ref<T> Find(const Platform::Ref<T>& (Services::*entry)() const) {
        const auto& services = Instance();
        return services ? (services.Get()->*entry)() : Platform::Ref<T>();
    }
    // The same, with the error line "Missing expected NAME component" when it is empty: a missing
    // manager is a scene fault, and the caller skips its step rather than crashing.
    template <class T>
    static Platform::Ref<T> Require(const Platform::Ref<T>& (Services::*entry)() const,
                                    std::string_view name) {
        auto found = Find(entry);
        if (!found) ReportMissing(name);
        return found;
    }
    // For worlds built in code (tests, tools); scene data sets the field directly.
    void SetGameSettings(std::shared_ptr<::GameSettings> gameSettings) {
        _gameSettings = std::move(gameSettings);
    }
    const Platform::Ref<::GameManager>& GameManager() const { return _gameManager; }
    const Platform::Ref<::InputManager>& InputManager() const { return _inputManager; }
    const Platform::Ref<::CameraController>& CameraController() const { return _cameraController; }
    const Platform::Ref<::SpawnManager>& SpawnManager() const { return _spawnManager; }
    const Platform::Ref<::Formation>& Formation() const { return _formation; }
    const Platform::Ref<::TutorialManager>& TutorialManager() const { return _tutorialManager; }
    // The spawner and the formation as the match sees them (it sits below the soldiers' folder).
    const Platform::Ref<::LevelSpawner>& LevelSpawner() const { return _levelSpawner; }
    const Platform::Ref<::AllyFormation>& AllyFormation() const { return _allyFormation; }
    // Empty until the level scene has loaded.
    const Platform::Ref<::Gate>& Gate() const { return _gate; }

    // Called once the level scene is in: finds its gate and lets the tutorial watch it.
    virtual void OnLevelLoadCompleted() = 0;

protected:
    // Filled by the scene's registry: the main scene's managers on creation, before any component's
    // start; the gate once the level scene is in.
    Platform::Ref<::GameManager> _gameManager;
    Platform::Ref<::InputManager> _inputManager;
    Platform::Ref<::CameraController> _cameraController;
    Platform::Ref<::SpawnManager> _spawnManager;
    Platform::Ref<::Formation> _formation;
    Platform::Ref<::TutorialManager> _tutorialManager;
    Platform::Ref<::Gate> _gate;
    Platform::Ref<::LevelSpawner> _levelSpawner;
    Platform::Ref<::AllyFormation> _allyFormation;

private:
    static void ReportMissing(std::string_view name);

    std::shared_ptr<::GameSettings> _gameSettings;
};
