/*
 * Drives a progress bar from the share of the level's soldiers that have already spawned. Each
 * call recomputes the share from the spawn manager, and a changed value replaces the running
 * tween.
 */
#include "game/presentation/GameProgression.h"

#include "game/match/Services.h"
#include "game/presentation/FeedbackRanges.h"
#include "game/soldiers/SpawnManager.h"
#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Slider.h"

void GameProgression::Reflect(Platform::Fields& fields) {
    fields.Add("_progressBar", _progressBar);
    fields.Add("_seconds", _seconds, FeedbackRanges::AnimationSeconds);
}

void GameProgression::MoveProgressBar() {
    if (!_progressBar) return;
    auto spawnManager = Services::Find(&Services::SpawnManager);
    if (!spawnManager) return;
    int total = spawnManager->OriginalTotalSoldiers();
    int spawned = total - spawnManager->TotalRemainingSoldiers();
    // With 20 soldiers and 15 remaining, the bar heads for 5 / 20 = 0.25. A total of 0 is skipped,
    // which avoids dividing by zero.
    if (total >= 1 && spawned >= 0) MoveTo(static_cast<float>(spawned) / static_cast<float>(total));
}

void GameProgression::MoveTo(float value) {
    if (_target == value) return;
    bool first = !_target;
    _target = value;
    _tween.Kill();
    // The first value is set outright; later ones glide from wherever the bar stands, even
    // mid-tween.
    if (first) return _progressBar->SetValue(value);
    auto bar = _progressBar;
    _tween = Platform::Tweens::Of(Platform::World::Current())
                 .Value(Object(), bar->Value(), value, _seconds, [bar](float now) {
                     if (bar) bar->SetValue(now);
                 });
}
