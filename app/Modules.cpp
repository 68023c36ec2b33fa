/*
 * Calls the type registration of one module after another: the platform's, then the game's, then
 * the kit's. It keeps no state and has no guard against a second call, so running it once, before
 * anything relies on the registered types, is up to the caller. The list is written by hand: a new
 * module with types of its own needs its header and its call added here.
 */
#include "app/Modules.h"

#include "game/analytics/AnalyticsModule.h"
#include "game/gate/GateModule.h"
#include "game/match/MatchModule.h"
#include "game/presentation/PresentationModule.h"
#include "game/registry/RegistryModule.h"
#include "game/soldiers/SoldiersModule.h"
#include "kit/services/KitServicesModule.h"
#include "kit/ui/leaderboards/LeaderboardsModule.h"
#include "platform/animation/AnimationModule.h"
#include "platform/camera/CameraModule.h"
#include "platform/nav/NavModule.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/UiModule.h"

void RegisterModules() {
    Platform::AnimationModule::RegisterTypes();
    Platform::CameraModule::RegisterTypes();
    Platform::NavModule::RegisterTypes();
    Platform::PhysicsModule::RegisterTypes();
    Platform::RenderModule::RegisterTypes();
    Platform::UiModule::RegisterTypes();
    AnalyticsModule::RegisterTypes();
    GateModule::RegisterTypes();
    MatchModule::RegisterTypes();
    PresentationModule::RegisterTypes();
    RegistryModule::RegisterTypes();
    SoldiersModule::RegisterTypes();
    ZeltoGameKit::KitServicesModule::RegisterTypes();
    ZeltoGameKitUI::Leaderboards::LeaderboardsModule::RegisterTypes();
}
