/*
 * Ties the presentation component classes to the names they are looked up by, with one Register
 * call for each class. The template argument picks the class and the string is its key, and the
 * compiler does not check one against the other.
 */
#include "game/presentation/PresentationModule.h"

#include "game/presentation/CameraController.h"
#include "game/presentation/CoinFlight.h"
#include "game/presentation/CoinTextHandler.h"
#include "game/presentation/FallenBody.h"
#include "game/presentation/GameProgression.h"
#include "game/presentation/HPBarHandler.h"
#include "game/presentation/HapticFeedback.h"
#include "game/presentation/LeaderboardScore.h"
#include "game/presentation/LevelCompleted.h"
#include "game/presentation/LinearRoulette.h"
#include "game/presentation/Looks.h"
#include "game/presentation/PauseMenu.h"
#include "game/presentation/PropScatter.h"
#include "game/presentation/Shop.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundToggle.h"
#include "game/presentation/TutorialUI.h"
#include "game/presentation/UI.h"
#include "game/presentation/UIFeedbackHandler.h"
#include "game/presentation/VerticalBackgroundGradient.h"
#include "game/presentation/VibrationToggle.h"
#include "platform/core/ComponentTypes.h"

// A new component needs both its header above, since Register is instantiated with the class, and
// a line here. Renaming a class in code leaves its key alone, whereas changing a string cuts off
// the scene data that still uses the old one. MenuSwitch has no entry because its pure virtual
// methods make it abstract: only a class that implements them can be created.
void PresentationModule::RegisterTypes() {
    using Platform::ComponentTypes;
    ComponentTypes::Register<CameraController>("CameraController");
    ComponentTypes::Register<CoinFlight>("CoinFlight");
    ComponentTypes::Register<CoinTextHandler>("CoinTextHandler");
    ComponentTypes::Register<FallenBody>("FallenBody");
    ComponentTypes::Register<GameProgression>("GameProgression");
    ComponentTypes::Register<HPBarHandler>("HPBarHandler");
    ComponentTypes::Register<HapticFeedback>("HapticFeedback");
    ComponentTypes::Register<LeaderboardScore>("LeaderboardScore");
    ComponentTypes::Register<LevelCompleted>("LevelCompleted");
    ComponentTypes::Register<LinearRoulette>("LinearRoulette");
    ComponentTypes::Register<Looks>("Looks");
    ComponentTypes::Register<PauseMenu>("PauseMenu");
    ComponentTypes::Register<PropScatter>("PropScatter");
    ComponentTypes::Register<Shop>("Shop");
    ComponentTypes::Register<SoundManager>("SoundManager");
    ComponentTypes::Register<SoundToggle>("SoundToggle");
    ComponentTypes::Register<TutorialUI>("TutorialUI");
    ComponentTypes::Register<UI>("UI");
    ComponentTypes::Register<UIFeedbackHandler>("UIFeedbackHandler");
    ComponentTypes::Register<VerticalBackgroundGradient>("VerticalBackgroundGradient");
    ComponentTypes::Register<VibrationToggle>("VibrationToggle");
}
