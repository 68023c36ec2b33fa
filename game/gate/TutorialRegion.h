#pragma once

#include <string_view>

#include "game/match/TutorialState.h"
#include "platform/core/Component.h"

// A trigger volume on the soldiers' path that asks for a hint when the right kind of soldier enters:
// an ally for OPEN, an enemy for CLOSE, any soldier for DOUBLE_GATE, an ally with treasure for TREASURE.
class TutorialRegion : public Platform::Component {
public:
    static constexpr std::string_view AllyTag = "Ally";
    static constexpr std::string_view EnemyTag = "Enemy";

    void Reflect(Platform::Fields& fields) override;
    void OnTriggerContact(Platform::Collider& other) override;

private:
    bool Fires(const Platform::SceneObject& soldier) const;

    // Describe if the tutorial manager will be notified only the first time a soldier enters the region.
    bool _oneTimeTrigger = true;
    ::TutorialState _tutorialState = ::TutorialState::NONE;
};
