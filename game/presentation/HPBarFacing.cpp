/*
 * Drops bars whose reference has gone empty, then sizes and turns each bar that is active in the
 * hierarchy, leaving inactive ones untouched.
 */
#include "game/presentation/HPBarFacing.h"

#include "game/presentation/HPBarHandler.h"
#include "platform/core/SceneObject.h"

void HPBarFacing::Register(HPBarHandler& bar) {
    _bars.push_back(bar.Self<HPBarHandler>());
}

void HPBarFacing::Step() {
    std::erase_if(_bars, [](const Platform::Ref<HPBarHandler>& bar) { return !bar; });
    for (auto& bar : _bars) {
        if (!bar->Object().ActiveInHierarchy()) continue;
        bar->FollowSize();
        bar->FaceCamera();
    }
}
