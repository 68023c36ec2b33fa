#include "game/presentation/GameProgression.h"

#include "game/match/Services.h"
#include "game/soldiers/SpawnManager.h"
#include "platform/data/Fields.h"
#include "platform/ui/Slider.h"

void GameProgression::Reflect(Platform::Fields& fields) {
    fields.Add("_progressBar", _progressBar);
}

void GameProgression::MoveProgressBar() {
    if (!_progressBar) return;
    auto spawnManager = Services::Find(&Services::SpawnManager);
    if (!spawnManager) return;
    int total = spawnManager->OriginalTotalSoldiers();
    int spawned = total - spawnManager->TotalRemainingSoldiers();
    if (total >= 1 && spawned >= 0)
        _progressBar->SetValue(static_cast<float>(spawned) / static_cast<float>(total));
}
