#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "game/match/AllyFormation.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Ally;
class EnemyBoss;

// The allies behind the gate, in joining order, each with a place on a grid centred on this object.
// At the final fight it sends them all against the boss and lets go of them.
class Formation : public Platform::Component, public AllyFormation {
public:
    // In joining order; an ally's index is its grid index.
    const std::vector<Platform::Ref<Ally>>& Allies() const override { return _allies; }

    // Adds an ally it does not hold yet; the ally walks to its place.
    void AddAlly(Ally& ally);
    // Adds every ally (no duplicate test) and puts them all on their places at once.
    void AddAllies(const std::vector<Platform::Ref<Ally>>& allies);
    // Removes the ally when held; the allies behind it close up.
    void RemoveAlly(Ally& ally) override;
    // The nearest ally (ties: the earlier one), or empty when the formation is empty.
    Platform::Ref<Ally> GetNearestAlly(glm::vec3 refPosition) const;
    // Turns every ally against the boss, then empties the list.
    void FinalFight(EnemyBoss& enemyBoss) override;

private:
    void PrepareAllyForFormation(Ally& ally);
    void UpdateFormation(bool moveImmediately);
    glm::vec3 CalculateRelativePosition(int index) const;

    std::vector<Platform::Ref<Ally>> _allies;
};
