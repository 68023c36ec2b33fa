#pragma once

#include <vector>

#include "game/gate/GateState.h"
#include "game/gate/TutorialState.h"
#include "kit/core/ISubject.h"
#include "kit/core/Subject.h"
#include "platform/core/Component.h"

// The level's hints: a pending list, the active hint, and the global time scale (0 while a hint shows).
// A hint ends as soon as the gate does what it asks.
class TutorialManager : public Platform::Component {
public:
    ::TutorialState TutorialState() const { return _tutorialState; }
    ZeltoGameKit::Core::ISubject<::TutorialState>& TutorialStateSubject() { return _tutorialStateSubject; }
    // The hints still pending for this level, in the level's order.
    const std::vector<::TutorialState>& Tutorials() const { return _tutorials; }

    // Watches the registry's gate, found once the level scene is in.
    void OnLevelLoadCompleted();
    // Replaces the pending list by a copy of `tutorials`.
    void SetTutorials(const std::vector<::TutorialState>& tutorials);
    // Shows the hint if it is pending; drops it when the gate already does what it teaches.
    void TriggerTutorial(::TutorialState tutorialState);

private:
    void SetTutorialState(::TutorialState tutorialState);
    bool CanChangeState(::TutorialState tutorialState) const;
    bool CheckCurrentTutorialCompleted() const;
    void CheckAndResolveCurrentTutorial();
    bool IsRegistryGateOpenOrOpening() const;
    void RemoveFirst(::TutorialState tutorialState);
    static float GetTimeScaleForTutorialState(::TutorialState tutorialState);
    static bool IsGateOpenOrOpening(::GateState gateState);

    ::TutorialState _tutorialState = ::TutorialState::NONE;
    ZeltoGameKit::Core::Subject<::TutorialState> _tutorialStateSubject{1};
    std::vector<::TutorialState> _tutorials;
};
