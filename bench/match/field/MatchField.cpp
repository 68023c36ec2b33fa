#include "bench/match/field/MatchField.h"

#include <algorithm>

#include "app/Application.h"
#include "game/match/GameManager.h"
#include "game/match/Services.h"
#include "game/soldiers/SoldierMovement.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/data/AssetLibrary.h"
#include "platform/log/Log.h"

namespace {

// Rows deep enough for any crowd up to 10,000 in 25 columns; larger crowds widen the field instead, so
// that the rows stay the same and the soldiers keep their distance.
constexpr int Rows = 400;
constexpr int FewestColumns = 25;
constexpr float Spacing = 2.4f;
// Far enough up the field that no soldier reaches the gate, nor the spawn points (55 m up, where the
// level's one enemy crawls), in the measured frames: nothing touches during the measure.
constexpr float FirstRow = 300;

// A level needs a soldier to run at the gate: its one enemy crawls, so it is still far from the gate when
// the measure ends, and no other soldier ever spawns.
constexpr const char* QuietLevel =
    R"({"AlliesCount": 0, "EnemiesCount": 1, "SoldierSpeed": 0.1, "InitialAllies": 5})";
constexpr int InitialAllies = 5;
constexpr int SettlingFrames = 30;

}  // namespace

MatchField::Place MatchField::PlaceOf(int index, int soldiers) {
    int columns = std::max(FewestColumns, (soldiers + Rows - 1) / Rows);
    glm::vec3 position{
        (static_cast<float>(index % columns) - static_cast<float>(columns - 1) / 2.0f) * Spacing, 0,
        FirstRow + static_cast<float>(index / columns) * Spacing};
    return {position, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)), index % 2 == 0};
}

MatchField::MatchField(int soldiers)
    : _copy(QuietLevel),
      _application(std::make_unique<Application>(_copy.Options(false))),
      _soldiers(soldiers) {
    Platform::Log::SetConsole(false);
    if (!_application->Start()) {
        _error = "the application did not start";
        return;
    }
    // Posed as a drawn match is, and as the floor poses its crowd.
    Platform::World::Current().Service<Platform::AnimationSystem>().SetPosesDrawn(true);
    for (int i = 0; i < 600 && Services::Instance()->GameManager()->GameState() != GameState::Game; ++i)
        _application->Frame();
    Platform::AssetLibrary library(_copy.Assets());
    std::string error;
    auto ally = library.LoadTemplate("templates/ally.json", error);
    auto enemy = library.LoadTemplate("templates/enemy.json", error);
    if (!ally || !enemy) {
        _error = "no soldier templates: " + error;
        return;
    }
    for (int i = 0; i < soldiers; ++i) {
        Place place = PlaceOf(i, soldiers);
        auto soldier = Platform::Scenes::Clone(place.ally ? ally : enemy, place.position, place.rotation);
        soldier->Get<SoldierMovement>()->SetSpeed(Speed);
    }
    // Their starts, storage that grows once, and their blend from standing into running (0.15 s in
    // animation/soldier.json): measured frames are those of a crowd that runs.
    for (int i = 0; i < SettlingFrames; ++i) _application->Frame();
}

MatchField::~MatchField() {
    if (_error.empty()) _application->Shutdown();
}

void MatchField::Frame() {
    _application->Frame();
}

bool MatchField::Intact() const {
    auto allies = static_cast<int>(Services::Instance()->GameManager()->Allies().size());
    return allies == (_soldiers + 1) / 2 + InitialAllies;
}
