#include "game/presentation/CameraController.h"

#include "game/match/GameSettings.h"
#include "game/match/Services.h"
#include "platform/core/Scenes.h"
#include "platform/data/Fields.h"

void CameraController::Reflect(Platform::Fields& fields) { fields.Add("_victoryEffectSpawnPoint", _victoryEffectSpawnPoint); }

void CameraController::ShowVictoryEffect() {
    auto services = Services::Instance();
    if (!_victoryEffectSpawnPoint || !services || !services->GameSettings()) return;
    const auto& effect = services->GameSettings()->VictoryEffectTemplate;
    if (!effect) return;
    Platform::Scenes::Clone(effect, _victoryEffectSpawnPoint->Position(), _victoryEffectSpawnPoint->Rotation());
}
