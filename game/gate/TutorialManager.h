#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/gate/GateState.h"
#include "game/match/GameState.h"
#include "game/match/TutorialState.h"
#include "kit/core/ISubject.h"
#include "kit/core/Observer.h"
#include "kit/core/Subject.h"
#include "platform/core/Component.h"

// The level's hints: a pending list, the active hint, and the global time scale (0 while a lesson shows).
// A lesson ends as soon as the gate does what it asks. An introduction (the double gate, a treasure ally,
// the combo, the final fight) shows once per player, the first time the thing appears, whatever the
// level. It asks for no tap, so it does not hold the game: it shows for `_introductionSeconds` of
// unscaled time, or until the player's next tap; a lesson or another introduction that comes meanwhile
// takes its place, and none shows over a lesson. The
// player's introductions are stored under IntroducedKey, one bit per hint kind.
class TutorialManager : public Platform::Component {
public:
    static constexpr std::string_view IntroducedKey = "TUTORIAL_INTRODUCED";

    void Reflect(Platform::Fields& fields) override;
    // Watches the match for the combo and the final fight.
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    ::TutorialState TutorialState() const { return _tutorialState; }
    ZeltoGameKit::Core::ISubject<::TutorialState>& TutorialStateSubject() { return _tutorialStateSubject; }
    // The hints still pending for this level, in the level's order.
    const std::vector<::TutorialState>& Tutorials() const { return _tutorials; }

    // Watches the registry's gate, found once the level scene is in.
    void OnLevelLoadCompleted();
    // Replaces the pending list by a copy of `tutorials`.
    void SetTutorials(const std::vector<::TutorialState>& tutorials);
    // Shows the hint if it is pending; drops it when the gate already does what it teaches. An
    // introduction shows when this player has not had it yet and no lesson is showing.
    void TriggerTutorial(::TutorialState tutorialState);
    // Whether this player has had the introduction already.
    static bool IsIntroduced(::TutorialState tutorialState);

private:
    void SetTutorialState(::TutorialState tutorialState);
    bool CanChangeState(::TutorialState tutorialState) const;
    bool CheckCurrentTutorialCompleted() const;
    void CheckAndResolveCurrentTutorial();
    bool IsRegistryGateOpenOrOpening() const;
    void RemoveFirst(::TutorialState tutorialState);
    static float GetTimeScaleForTutorialState(::TutorialState tutorialState);
    static bool IsGateOpenOrOpening(::GateState gateState);
    void BindGameState(::GameState state);
    void BindCombo(std::optional<int> combo);
    void Introduce(::TutorialState tutorialState);
    void EndIntroduction();

    float _introductionSeconds = 4;
    float _introductionShown = 0;  // unscaled seconds the active introduction has shown
    std::shared_ptr<ZeltoGameKit::Core::Observer<::GameState>> _gameStateObserver;
    std::shared_ptr<ZeltoGameKit::Core::Observer<std::optional<int>>> _comboObserver;

    ::TutorialState _tutorialState = ::TutorialState::NONE;
    ZeltoGameKit::Core::Subject<::TutorialState> _tutorialStateSubject{1};
    std::vector<::TutorialState> _tutorials;
};
