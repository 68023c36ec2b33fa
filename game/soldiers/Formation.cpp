#include "game/soldiers/Formation.h"

#include <algorithm>
#include <cmath>

#include "game/soldiers/Ally.h"
#include "game/soldiers/EnemyBoss.h"
#include "game/soldiers/MatchAccess.h"
#include "game/soldiers/SoldierMovement.h"
#include "platform/log/Log.h"

using Platform::Ref;

void Formation::AddAlly(Ally& ally) {
    Ref<Ally> added = ally.Self<Ally>();
    if (std::find(_allies.begin(), _allies.end(), added) != _allies.end()) return;
    _allies.push_back(added);
    PrepareAllyForFormation(ally);
    UpdateFormation(false);
}

void Formation::AddAllies(const std::vector<Ref<Ally>>& allies) {
    for (auto& ally : allies) {
        _allies.push_back(ally);
        if (ally) PrepareAllyForFormation(*ally);
    }
    UpdateFormation(true);
}

void Formation::RemoveAlly(Ally& ally) {
    auto found = std::find(_allies.begin(), _allies.end(), ally.Self<Ally>());
    if (found == _allies.end()) return;
    _allies.erase(found);
    UpdateFormation(false);
}

Ref<Ally> Formation::GetNearestAlly(glm::vec3 refPosition) const {
    Ref<Ally> nearest;
    float nearestDistance = 0;
    for (auto& ally : _allies) {
        if (!ally) continue;
        glm::vec3 offset = ally->Transform().Position() - refPosition;
        float distance = glm::dot(offset, offset);
        // Strictly nearer only, so that ties go to the ally that joined first.
        if (!nearest || distance < nearestDistance) {
            nearest = ally;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void Formation::FinalFight(EnemyBoss& enemyBoss) {
    float speed = MatchAccess::Settings().FinalFightSoldierSpeed;
    for (auto& ally : _allies) {
        auto movement = ally ? ally->SoldierMovement() : nullptr;
        if (!movement) continue;
        movement->SetMode(MovementMode::MeleeAttack);
        movement->SetMeleeTarget(enemyBoss.Transform().Self());
        movement->SetSpeed(speed);
    }
    _allies.clear();
}

void Formation::PrepareAllyForFormation(Ally& ally) {
    if (auto movement = ally.SoldierMovement()) movement->SetMode(MovementMode::Formation);
}

void Formation::UpdateFormation(bool moveImmediately) {
    // A grid of no columns has no places; one column is the nearest sound layout.
    if (MatchAccess::Settings().FormationMaxColumns < 1)
        Platform::Log::Error("FormationMaxColumns must be at least 1");
    glm::vec3 origin = Transform().Position();
    glm::quat rotation = Transform().Rotation();
    for (int i = 0; i < static_cast<int>(_allies.size()); ++i) {
        auto movement = _allies[i] ? _allies[i]->SoldierMovement() : nullptr;
        if (!movement) continue;
        glm::vec3 destination = origin + CalculateRelativePosition(i);
        movement->SetFormationDestination(destination);
        movement->SetFormationRotation(rotation);
        if (moveImmediately) movement->Transform().SetPositionAndRotation(destination, rotation);
    }
}

// Every row is centred on the formation's x by its own number of gaps: full rows span C - 1 gaps, the
// last row only as many as it holds. Rows go back along -z; the offsets are world offsets, so turning
// the formation turns only the allies' facing, never the grid.
glm::vec3 Formation::CalculateRelativePosition(int index) const {
    const auto& settings = MatchAccess::Settings();
    int columns = std::max(settings.FormationMaxColumns, 1);
    float spacing = settings.FormationDistanceBetweenAllies;
    int count = static_cast<int>(_allies.size());
    int rows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(columns)));
    int lastRowStart = (rows - 1) * columns;
    int row = index / columns;
    int column = index % columns;
    int span = index < lastRowStart ? columns - 1 : count - lastRowStart - 1;
    return {spacing * static_cast<float>(column) - spacing * static_cast<float>(span) / 2.0f, 0.0f,
            -spacing * static_cast<float>(row)};
}
