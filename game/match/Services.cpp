#include "game/match/Services.h"

#include <string>

#include "game/gate/Gate.h"
#include "game/gate/InputManager.h"
#include "game/gate/TutorialManager.h"
#include "game/match/GameManager.h"
#include "game/match/GameSettings.h"
#include "game/presentation/CameraController.h"
#include "game/soldiers/Formation.h"
#include "game/soldiers/SpawnManager.h"
#include "platform/core/Scenes.h"
#include "platform/data/Fields.h"
#include "platform/log/Log.h"

using Platform::Scenes;

void Services::Reflect(Platform::Fields& fields) {
    fields.Add("_gameSettings", _gameSettings);
}

const ::GameSettings& Services::SettingsOrDefaults() {
    auto services = Instance();
    if (services && services->GameSettings()) return *services->GameSettings();
    Platform::Log::Error("Missing GameSettings asset");
    static const ::GameSettings defaults;
    return defaults;
}

void Services::ReportMissing(std::string_view name) {
    Platform::Log::Error("Missing expected " + std::string(name) + " component");
}

void Services::SingletonBehaviourAwake() {
    _gameManager = Scenes::FindFirst<::GameManager>();
    _inputManager = Scenes::FindFirst<::InputManager>();
    _cameraController = Scenes::FindFirst<::CameraController>();
    _spawnManager = Scenes::FindFirst<::SpawnManager>();
    _tutorialManager = Scenes::FindFirst<::TutorialManager>();
    _formation = Scenes::FindFirst<::Formation>();
}

void Services::OnLevelLoadCompleted() {
    _gate = Scenes::FindFirst<::Gate>();
    if (_tutorialManager) _tutorialManager->OnLevelLoadCompleted();
}
