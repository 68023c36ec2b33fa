// Whole matches on the real asset files: a scripted win, a loss without taps, a bonus kill, the level
// stored across a retry and a next level, and the boss's last stand.
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/ButtonPress.h"
#include "game/gate/Gate.h"
#include "game/gate/TutorialManager.h"
#include "game/match/CacheManager.h"
#include "game/match/Services.h"
#include "game/soldiers/Enemy.h"
#include "game/soldiers/EnemyBoss.h"
#include "game/soldiers/Health.h"
#include "game/soldiers/SoldierMovement.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/Scenes.h"
#include "platform/input/Pointer.h"
#include "platform/ui/TextLabel.h"
#include "tests/e2e/GameRun.h"

namespace Testing {
namespace {

// A level without hints on the single gate, for matches that need the soldiers to come as they will.
constexpr int PlainLevel = 3;

// Writes every gate tap of the frame as an input script line, whoever taps.
class TapRecorder : public Platform::FrameSystem {
public:
    explicit TapRecorder(Platform::World&) {}
    Platform::FramePhase Phase() const override { return Platform::FramePhase::Input; }
    void Step() override {
        if (!Platform::Pointer::WentDown()) return;
        for (int gate = 0; auto point = targets->TapPoint(gate); ++gate) {
            if (*point == Platform::Pointer::Position())
                script += fmt::format("frame {} tap-gate {}\n", Platform::Clock::FrameCount(), gate);
        }
    }
    const GateTargets* targets = nullptr;
    std::string script;
};

class MatchTest : public GameRun {
protected:
    static bool IsLesson(TutorialState hint) { return hint != TutorialState::NONE && !IsIntroduction(hint); }
    // The soldier's distance, along its run, to the gate's tap collider centre.
    float DistanceToGate(const Platform::SceneObject& soldier) const {
        auto gate = GateTargets::Gates().front();
        return glm::dot(*gates->TapCentre(*gate) - soldier.Transform().Position(),
                        soldier.Transform().Forward());
    }
};

TEST_F(MatchTest, AScriptedFirstLevelIsWonWithThePointsAndCoinsOfItsKills) {
    // The bot plays the level once to write the script; the match is then played from the script alone.
    CommandLine botOptions = Options("bot");
    botOptions.Autoplay = true;
    Start(botOptions);
    auto& recorder = Platform::World::Current().Service<TapRecorder>();
    recorder.targets = &*gates;
    std::vector<TutorialState> hints;
    auto hintObserver = Services::Instance()->TutorialManager()->TutorialStateSubject().Subscribe(
        [&](TutorialState hint) { hints.push_back(hint); });
    ASSERT_TRUE(PlayToEnd());
    hintObserver->Dispose();
    std::string script = recorder.script;
    MatchRecord botMatch = LastMatch();
    ASSERT_FALSE(script.empty());
    // The bot shuts the open gate on the first enemy before the close hint asks (a lesson already done is
    // dropped); the open hint then holds the game until the bot's tap lets the first ally in. The combo
    // and the final fight are introduced on the way, and the final fight's goes with the level's end.
    EXPECT_EQ(hints, (std::vector<TutorialState>{TutorialState::OPEN, TutorialState::NONE,
                                                 TutorialState::COMBO, TutorialState::NONE,
                                                 TutorialState::FINAL_FIGHT, TutorialState::NONE}));

    std::filesystem::path scriptFile = temp.Path() / "level0.script";
    std::ofstream(scriptFile) << "# gate taps of a won first level\n" << script;
    CommandLine options = Options();
    options.Script = scriptFile.string();
    Start(options);
    int gateKills = 0;
    Manager().OnEnemyDefeated.AddListener([&] { ++gateKills; });
    std::size_t alliesAtTheFinalFight = 0;
    ASSERT_TRUE(FramesUntil([&] { return State() == GameState::FinalFight; }));
    alliesAtTheFinalFight = Manager().Allies().size();
    ASSERT_TRUE(PlayToEnd());

    // Every enemy fell to the gate and no ally was lost, so the combo only grew: x1, x1, x2, x3, ...
    auto level = Level(0);
    auto settings = Settings();
    ASSERT_EQ(level->AlliesWithTreasureProbability, 0) << "the first level carries no treasure";
    EXPECT_EQ(gateKills, level->EnemiesCount);
    EXPECT_EQ(alliesAtTheFinalFight, static_cast<std::size_t>(level->InitialAllies + level->AlliesCount));
    int multipliers = 1 + level->EnemiesCount * (level->EnemiesCount - 1) / 2;
    const MatchRecord& match = LastMatch();
    EXPECT_EQ(match.State, GameState::LevelCompleted);
    EXPECT_EQ(match.Level, 0);
    EXPECT_EQ(match.Points, settings->PointsPerEnemyKilled * multipliers);
    EXPECT_EQ(match.Coins, settings->CoinsPerEnemyKilled * multipliers + settings->CoinsPerLevel);
    EXPECT_NEAR(match.Seconds, botMatch.Seconds, 1e-9)
        << "the script replays the bot's match frame for frame";
}

// A new player who does nothing but what each hint says: the first hint teaches closing on an enemy, the
// second opening for an ally, each in its own words, and the game stands still until the tap.
TEST_F(MatchTest, ANewPlayersFirstLevelTeachesClosingAndOpeningTheGate) {
    Start(Options());
    ASSERT_TRUE(FramesUntil([&] { return State() == GameState::Game; }));
    auto tutorial = Services::Instance()->TutorialManager();
    struct Shown {
        TutorialState hint;
        std::string text;
        bool enemyWaiting;
    };
    std::vector<Shown> shown;
    auto hintText = [] {
        std::string text;
        for (auto& label : Platform::Scenes::FindAll<Platform::TextLabel>()) {
            if (label->Object().Name() == "TutorialText" && label->Object().ActiveInHierarchy())
                text = label->Text();
        }
        return text;
    };
    for (int hint = 0; hint < 2; ++hint) {
        ASSERT_TRUE(FramesUntil([&] { return IsLesson(tutorial->TutorialState()); }, 3000))
            << "hint " << hint;
        Frame();
        EXPECT_EQ(Platform::Clock::TimeScale(), 0) << "the game waits for the tap";
        shown.push_back({tutorial->TutorialState(), hintText(), !Manager().Enemies().empty()});
        TapGate(0);
        ASSERT_TRUE(FramesUntil([&] { return tutorial->TutorialState() == TutorialState::NONE; }, 5));
        EXPECT_EQ(Platform::Clock::TimeScale(), 1);
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].hint, TutorialState::CLOSE);
    EXPECT_EQ(shown[0].text, "TAP TO CLOSE!\nStop the enemy");
    EXPECT_TRUE(shown[0].enemyWaiting);
    EXPECT_EQ(shown[1].hint, TutorialState::OPEN);
    EXPECT_EQ(shown[1].text, "TAP TO OPEN!\nLet your ally in");
    EXPECT_TRUE(tutorial->Tutorials().empty()) << "both lessons done";
}

// A close lesson needs an open gate to close (while it is pending enemies come first, and a lesson
// already done is dropped), and a gate open from the start lets a player who never taps win: so the
// levels that teach closing start open, every other one shut, as their data sets them, at rest when play
// begins.
TEST_F(MatchTest, OnlyTheLevelsThatTeachClosingStartWithTheirGatesOpen) {
    for (int index = 0;
         std::filesystem::exists(AssetsFolder() / fmt::format("levels/level_{:02}.json", index)); ++index) {
        SCOPED_TRACE(fmt::format("level {}", index));
        auto level = Level(index);
        const auto& lessons = level->TutorialList;
        bool teachesClosing =
            std::find(lessons.begin(), lessons.end(), TutorialState::CLOSE) != lessons.end();
        CommandLine options = Options(fmt::format("level{}", index));
        StoreLevel(options, index);
        Start(options);
        ASSERT_TRUE(FramesUntil([&] { return State() == GameState::Game; }));
        auto levelGates = GateTargets::Gates();
        ASSERT_FALSE(levelGates.empty());
        for (const auto& gate : levelGates)
            EXPECT_EQ(gate->GateState(), teachesClosing ? GateState::Open : GateState::Close);
    }
}

// The real level scenes introduce what is new to a player on the first double-gate level: the two gates
// (with the first soldier), a treasure ally, the combo and the final fight, each once.
TEST_F(MatchTest, TheFirstDoubleGateLevelIntroducesWhatANewPlayerMeetsThere) {
    constexpr int FirstDoubleGateLevel = 4;
    ASSERT_TRUE(Level(FirstDoubleGateLevel)->DoubleGate);
    CommandLine options = Options();
    options.Autoplay = true;
    StoreLevel(options, FirstDoubleGateLevel);
    Start(options);
    std::vector<TutorialState> introduced;
    auto observer =
        Services::Instance()->TutorialManager()->TutorialStateSubject().Subscribe([&](TutorialState hint) {
            if (IsIntroduction(hint)) introduced.push_back(hint);
        });
    ASSERT_TRUE(PlayToEnd());
    observer->Dispose();
    ASSERT_EQ(LastMatch().State, GameState::LevelCompleted);
    ASSERT_FALSE(introduced.empty());
    EXPECT_EQ(introduced.front(), TutorialState::DOUBLE_GATE);
    std::sort(introduced.begin(), introduced.end());
    EXPECT_EQ(introduced, (std::vector<TutorialState>{TutorialState::DOUBLE_GATE, TutorialState::TREASURE,
                                                      TutorialState::COMBO, TutorialState::FINAL_FIGHT}));
}

TEST_F(MatchTest, WithoutTapsTheShutGateKillsEveryoneAndTheFinalFightIsLost) {
    CommandLine options = Options();
    StoreLevel(options, PlainLevel);
    Start(options);
    ASSERT_TRUE(FramesUntil([&] { return State() == GameState::FinalFight; }));
    EXPECT_EQ(Manager().Allies().size(), static_cast<std::size_t>(Level(PlainLevel)->InitialAllies));
    ASSERT_TRUE(PlayToEnd());
    EXPECT_EQ(LastMatch().State, GameState::LevelFailed);
    EXPECT_EQ(LastMatch().Level, PlainLevel);
    EXPECT_EQ(CacheManager::GetLevel(), PlainLevel);
}

TEST_F(MatchTest, AnEnemyCaughtBetweenClosingDoorsScoresTheBonus) {
    CommandLine options = Options();
    StoreLevel(options, PlainLevel);
    Start(options);
    ASSERT_TRUE(FramesUntil([&] { return State() == GameState::Game; }));
    TapGate(0);
    ASSERT_TRUE(FramesUntil([&] { return !Manager().Enemies().empty(); }));
    auto enemy = Manager().Enemies().front();
    float speed = enemy->Get<SoldierMovement>()->Speed();
    // Shut 0.35 s before the enemy would reach the shut doors: the doors meet it near the end of their
    // 0.4 s swing (sooner they would be shut already, later it would slip between them).
    ASSERT_TRUE(FramesUntil([&] { return DistanceToGate(enemy->Object()) < 0.85f + speed * 0.35f; }));
    std::vector<GameScore> scores;
    auto observer =
        Manager().PointsSubject().Subscribe([&](const GameScore& score) { scores.push_back(score); });
    scores.clear();  // the replayed score before the kill
    int coinsBefore = CacheManager::GetCoins();
    TapGate(0);
    ASSERT_TRUE(FramesUntil([&] { return !enemy; }, 120));
    observer->Dispose();

    auto settings = Settings();
    ASSERT_EQ(scores.size(), 2u) << "the bonus is its own points change, before the plain kill";
    EXPECT_EQ(scores[0].CurrentPoints - scores[0].PreviousPoints, settings->PointsKillBetweenDoors);
    EXPECT_EQ(scores[1].CurrentPoints - scores[1].PreviousPoints, settings->PointsPerEnemyKilled);
    EXPECT_EQ(CacheManager::GetCoins() - coinsBefore,
              settings->CoinsKillBetweenDoors + settings->CoinsPerEnemyKilled);
    bool bonusEffect = false;
    Platform::World::Current().ForEachActiveObject(
        [&](Platform::SceneObject& object) { bonusEffect |= object.Name() == "EnemyDeathBetweenDoors"; });
    EXPECT_TRUE(bonusEffect);
}

TEST_F(MatchTest, ANextLevelRaisesTheStoredLevelAndARetryKeepsIt) {
    CommandLine next = Options("next");
    next.Autoplay = true;
    next.Levels = 2;
    Start(next);
    // The bot presses the screens' own buttons, as a player does.
    ASSERT_TRUE(FramesUntil([&] { return State() == GameState::Menu; }));
    EXPECT_TRUE(ButtonPress::ButtonPoint(ButtonPress::StartLevel));
    ASSERT_TRUE(FramesUntil([&] { return State() == GameState::LevelCompleted; }));
    EXPECT_TRUE(ButtonPress::ButtonPoint(ButtonPress::NextLevel));
    ASSERT_TRUE(PlayToEnd(40000));
    ASSERT_EQ(app->Matches().size(), 2u);
    EXPECT_EQ(app->Matches()[0].Level, 0);
    EXPECT_EQ(app->Matches()[1].Level, 1);
    EXPECT_EQ(CacheManager::GetLevel(), 2) << "each win is stored as its level ends, the last one too";

    // A loss without taps, then the retry button through an input script a little after the loss.
    CommandLine retry = Options("retry");
    StoreLevel(retry, PlainLevel);
    Start(retry);
    ASSERT_TRUE(PlayToEnd());
    ASSERT_EQ(LastMatch().State, GameState::LevelFailed);
    EXPECT_TRUE(ButtonPress::ButtonPoint(ButtonPress::RetryLevel));
    std::uint64_t lostAt = Platform::Clock::FrameCount();
    std::filesystem::path scriptFile = temp.Path() / "retry.script";
    std::ofstream(scriptFile) << fmt::format("frame {} press {}\n", lostAt + 30, ButtonPress::RetryLevel);
    retry = Options("retry again");
    StoreLevel(retry, PlainLevel);
    retry.Script = scriptFile.string();
    retry.Levels = 2;
    Start(retry);
    ASSERT_TRUE(PlayToEnd(40000));
    ASSERT_EQ(app->Matches().size(), 2u);
    EXPECT_EQ(app->Matches()[0].State, GameState::LevelFailed);
    EXPECT_EQ(app->Matches()[1].Level, PlainLevel);
    EXPECT_EQ(CacheManager::GetLevel(), PlainLevel);
}

TEST_F(MatchTest, TheBossShrinksAStepWithEveryHitAndDiesAtTheLast) {
    CommandLine options = Options();
    options.Autoplay = true;
    Start(options);
    ASSERT_TRUE(FramesUntil([&] {
        auto boss = Platform::Scenes::FindFirst<EnemyBoss>();
        return boss && boss->IsStarted();
    }));
    auto boss = Platform::Scenes::FindFirst<EnemyBoss>();
    auto model = boss->Transform().Find("Model");
    auto health = boss->Health();
    const int hp = health->Hp();
    const glm::vec3 fullSize = model->LocalScale();
    std::vector<glm::vec3> sizes;
    int deaths = 0;
    // Added after the boss's own listeners, so each sees the hit already taken.
    health->OnMeleeAttackReceived().AddListener([&] { sizes.push_back(model->LocalScale()); });
    health->OnUnitKilled().AddListener([&] { ++deaths; });
    ASSERT_TRUE(PlayToEnd());

    EXPECT_EQ(hp, Level(0)->EnemyBossHP);
    ASSERT_EQ(sizes.size(), static_cast<std::size_t>(hp));
    for (int hit = 1; hit <= hp; ++hit) {
        glm::vec3 expected =
            fullSize - glm::vec3(fullSize.x * static_cast<float>(hit) / static_cast<float>(hp));
        EXPECT_NEAR(sizes[hit - 1].x, expected.x, 1e-4f) << "hit " << hit;
        EXPECT_NEAR(sizes[hit - 1].y, expected.y, 1e-4f) << "hit " << hit;
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(boss);
    EXPECT_EQ(LastMatch().State, GameState::LevelCompleted);
}

}  // namespace
}  // namespace Testing
