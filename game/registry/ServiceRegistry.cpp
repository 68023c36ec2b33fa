/*
 * Fills the service entries by searching the scenes in two passes: the managers when the registry
 * wakes, and the gate when a level has loaded. The second pass ends by calling the tutorial
 * manager found in the first.
 */
#include "game/registry/ServiceRegistry.h"

#include "game/gate/Gate.h"
#include "game/gate/InputManager.h"
#include "game/gate/TutorialManager.h"
#include "game/match/GameManager.h"
#include "game/presentation/CameraController.h"
#include "game/soldiers/Formation.h"
#include "game/soldiers/SpawnManager.h"
#include "platform/core/Scenes.h"

using Platform::Scenes;

void ServiceRegistry::SingletonBehaviourAwake() {
    _gameManager = Scenes::FindFirst<::GameManager>();
    _inputManager = Scenes::FindFirst<::InputManager>();
    _cameraController = Scenes::FindFirst<::CameraController>();
    _spawnManager = Scenes::FindFirst<::SpawnManager>();
    _tutorialManager = Scenes::FindFirst<::TutorialManager>();
    _formation = Scenes::FindFirst<::Formation>();
    // Second entries for objects found above, so both lines must follow those searches.
    _levelSpawner = _spawnManager;
    _allyFormation = _formation;
}

void ServiceRegistry::OnLevelLoadCompleted() {
    // Set before the tutorial is told, so that the new level's gate can already be read.
    _gate = Scenes::FindFirst<::Gate>();
    if (_tutorialManager) _tutorialManager->OnLevelLoadCompleted();
}
