/*
 * Drives a match through its manager and checks score, combo, coins, game states, stored progress
 * and reported events. Most tests call the manager's handlers by hand instead of playing the
 * fights, and run frames just where something comes later, such as a scene load or the boss.
 * Levels and rewards are set before the load that uses them. Coins, best score and level sit in
 * the preference store and outlast a reload, while points and combo begin anew with each match.
 * Many tests keep one spare enemy alive, because the last one's death can start the final fight.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/match/CacheManager.h"
#include "game/match/GameManager.h"
#include "kit/core/Observer.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/game/match/MatchWorld.h"

using Platform::PreferenceStore;

// GoogleTest finds this by argument-dependent lookup when it prints a failed comparison. It has to
// stay in the namespace of GameScore, outside the unnamed one below.
void PrintTo(const GameScore& score, std::ostream* out) {
    *out << "(" << score.PreviousPoints << ", " << score.CurrentPoints << ")";
}

namespace {

class GameManagerTest : public Testing::MatchWorld {
protected:
    // Records every points, combo and coin submission from now on (not the replayed current values).
    void Record() {
        _observers.push_back(
            Manager().PointsSubject().Subscribe([this](const GameScore& score) { scores.push_back(score); }));
        _observers.push_back(Manager().ComboSubject().Subscribe(
            [this](const std::optional<int>& combo) { combos.push_back(combo); }));
        // The coin subject is static, so a second call would leave the older callback attached and
        // count each balance twice.
        if (_coinObserver) _coinObserver->Dispose();
        _coinObserver =
            CacheManager::CoinSubject().Subscribe([this](int balance) { coins.push_back(balance); });
        // Cleared after subscribing, because each subscription delivers its current value at once.
        scores.clear();
        combos.clear();
        coins.clear();
    }
    // Detaches the coin callback first: it captures this fixture, and the static subject would go
    // on calling it after the fixture is gone.
    void TearDown() override {
        if (_coinObserver) _coinObserver->Dispose();
        MatchWorld::TearDown();
    }
    // Adds the ally before telling the manager, so the handler already finds it standing in the
    // formation when it decides about the final fight.
    void JoinFormation(Ally& ally) {
        TheFormation().AddAlly(ally);
        Manager().OnAllyJoinedFormation(ally);
    }
    // The index of the level being played: each test level spawns 100 + its index enemies.
    int PlayedIndex() { return Registry().SpawnManager()->OriginalTotalSoldiers() - 100; }
    int StateLines(const std::string& state) {
        int count = 0;
        // The comparison counts as 1 or 0, so the sum is the number of lines that match in full.
        for (auto& line : log.Infos()) count += line == "GameManager - New Game State: " + state;
        return count;
    }

    std::vector<GameScore> scores;
    std::vector<std::optional<int>> combos;
    std::vector<int> coins;

private:
    // Held as void pointers because the observers have different types; a shared_ptr still deletes
    // each one correctly.
    std::vector<std::shared_ptr<void>> _observers;
    std::shared_ptr<ZeltoGameKit::Core::Observer<int>> _coinObserver;
};

TEST_F(GameManagerTest, StartRoutineLoadsTheLevelSceneBeforeTheMenu) {
    // Loads the main scene alone. The level scene follows from the manager's own start routine,
    // and one frame is not enough for it.
    world.LoadNow(0);
    Frames();
    EXPECT_EQ(Manager().GameState(), GameState::Loading);
    EXPECT_FALSE(Registry().Gate()) << "the gate entry stays empty until the level scene is in";

    ASSERT_TRUE(FramesUntil([this] { return Manager().GameState() == GameState::Menu; }, 100));
    EXPECT_TRUE(Registry().Gate());
    EXPECT_EQ(loader->loaded, std::vector<int>({0, 1}));
    EXPECT_EQ(StateLines("Loading"), 1);
    EXPECT_EQ(StateLines("Menu"), 1);
}

TEST_F(GameManagerTest, StoredLevelPicksTheCampaignLevelAndPastTheEndNeverTheFirst) {
    struct Case {
        int stored;
        int campaignLength;
        std::set<int> played;
    };
    // A stored index inside the campaign plays that level. Past the end the level is drawn from
    // all but the first: 3 or 9 of three gives 1 or 2, and 4 of two leaves just 1. A campaign of
    // one has nothing else than level 0, and a negative index also plays level 0.
    const Case cases[] = {
        {0, 3, {0}}, {2, 3, {2}}, {3, 3, {1, 2}}, {9, 3, {1, 2}}, {4, 2, {1}}, {5, 1, {0}}, {-3, 3, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", campaign of " << c.campaignLength);
        levels.clear();
        // The enemy count carries the index, 100 + i, which is how PlayedIndex tells the levels
        // apart.
        for (int i = 0; i < c.campaignLength; ++i) levels.push_back(QuietLevel(100 + i));
        PreferenceStore::SetInt("LEVEL", c.stored);
        std::set<int> played;
        // Every scene start draws again, so retries past the end may bring another level.
        for (int start = 0; start < 12; ++start) {
            LoadToMenu();
            played.insert(PlayedIndex());
        }
        EXPECT_EQ(played, c.played);
    }
}

TEST_F(GameManagerTest, DebugLevelReplacesTheChoiceOnlyInDevelopmentBuilds) {
    levels = {QuietLevel(100)};
    // Index 7 lies outside the one-level campaign, so the two choices cannot be confused.
    debugLevel = QuietLevel(107);

    LoadToMenu();
    EXPECT_EQ(PlayedIndex(), 0);
    EXPECT_FALSE(log.HasInfo("Debug Level In Use"));

    Platform::Build::SetDevelopment(true);
    LoadToMenu();
    // The flag is global, so it is taken back as soon as the load has made its choice.
    Platform::Build::SetDevelopment(false);
    EXPECT_EQ(PlayedIndex(), 7);
    EXPECT_TRUE(log.HasInfo("Debug Level In Use"));
}

TEST_F(GameManagerTest, EmptyCampaignStaysLoadingWithAnError) {
    levels.clear();
    world.LoadNow(0);
    // Several frames pass so that a late change to the menu would also be noticed.
    Frames(5);
    EXPECT_TRUE(log.ExpectError("GameManager - No level to play"));
    EXPECT_EQ(Manager().GameState(), GameState::Loading);
}

TEST_F(GameManagerTest, RepeatedStateIsLoggedAndDeliveredOnce) {
    LoadToMenu();
    std::vector<GameState> states;
    auto observer = Manager().GameStateSubject().Subscribe(
        [&states](const GameState& state) { states.push_back(state); });
    Manager().StartLevel();
    Manager().StartLevel();
    // Menu is the value replayed on subscribing. The two StartLevel calls add a single Game.
    EXPECT_EQ(states, std::vector<GameState>({GameState::Menu, GameState::Game}));
    EXPECT_EQ(StateLines("Game"), 1);
    observer->Dispose();
}

TEST_F(GameManagerTest, ComboMultiplierIsReadBeforeTheKillRaisesIt) {
    settings->PointsPerEnemyKilled = 10;
    settings->CoinsPerEnemyKilled = 1;
    StartGame();
    std::vector<Enemy*> enemies;
    for (int i = 0; i < 5; ++i) enemies.push_back(&NewEnemy());
    Ally& lost = NewAlly();
    int defeated = 0;
    Manager().OnEnemyDefeated.AddListener([&defeated] { ++defeated; });
    Record();

    for (int i = 0; i < 3; ++i) Manager().OnEnemyKilledByGate(*enemies[i]);
    // The multiplier is the combo before the kill, and 1 when there is none: 1, 1, 2. Points go
    // 10, 20, 40 and coins 1, 2, 4, while the combo itself ends at 3.
    EXPECT_EQ(scores, std::vector<GameScore>({{0, 10}, {10, 20}, {20, 40}}));
    EXPECT_EQ(combos, std::vector<std::optional<int>>({1, 2, 3}));
    EXPECT_EQ(coins, std::vector<int>({1, 2, 4}));

    Manager().OnAllyKilledInCombat(lost);
    EXPECT_EQ(Manager().Combo(), std::nullopt) << "an ally lost in play resets the combo";
    Manager().OnEnemyKilledByGate(*enemies[3]);
    // With the combo gone the multiplier is 1 again, so 40 + 10 = 50. At the old combo of 3 the
    // kill would have paid 30.
    EXPECT_EQ(scores.back(), GameScore(40, 50));
    EXPECT_EQ(Manager().Combo(), 1);
    EXPECT_EQ(defeated, 4);
    EXPECT_EQ(Manager().Enemies().size(), 1u);
}

TEST_F(GameManagerTest, ComboKeepsCountingPastTheCapButMultipliesNoFurther) {
    settings->PointsPerEnemyKilled = 10;
    settings->CoinsPerEnemyKilled = 1;
    settings->ComboMultiplierCap = 2;
    StartGame();
    std::vector<Enemy*> enemies;
    for (int i = 0; i < 5; ++i) enemies.push_back(&NewEnemy());
    Record();

    for (int i = 0; i < 4; ++i) Manager().OnEnemyKilledByGate(*enemies[i]);
    // The multipliers are 1, 1, 2, 2. Without the cap the fourth kill would pay 3 x 10 and end at
    // 70 instead of 60.
    EXPECT_EQ(scores, std::vector<GameScore>({{0, 10}, {10, 20}, {20, 40}, {40, 60}}));
    EXPECT_EQ(combos, std::vector<std::optional<int>>({1, 2, 3, 4}));
    EXPECT_EQ(coins, std::vector<int>({1, 2, 4, 6}));
}

TEST_F(GameManagerTest, BonusKillScoresTheBonusThenThePlainKillBothMultiplied) {
    settings->PointsPerEnemyKilled = 10;
    settings->CoinsPerEnemyKilled = 1;
    settings->PointsKillBetweenDoors = 5;
    settings->CoinsKillBetweenDoors = 3;
    StartGame();
    Enemy& first = NewEnemy();
    Enemy& second = NewEnemy();
    Enemy& bonus = NewEnemy();
    NewEnemy();
    Manager().OnEnemyKilledByGate(first);
    Manager().OnEnemyKilledByGate(second);
    int defeated = 0;
    Manager().OnEnemyDefeated.AddListener([&defeated] { ++defeated; });
    Record();

    Manager().OnEnemyKilledByGateBonus(bonus);
    // Two kills leave 20 points, 2 coins and a combo of 2. The bonus adds 5 x 2 to reach 30, then
    // the plain kill adds 10 x 2 to reach 50. Coins go 2 + 3 x 2 = 8, then 8 + 1 x 2 = 10. The
    // combo rises after both payments, and once, so both use the same multiplier.
    EXPECT_EQ(scores, std::vector<GameScore>({{20, 30}, {30, 50}}));
    EXPECT_EQ(coins, std::vector<int>({8, 10}));
    EXPECT_EQ(Manager().Combo(), 3);
    EXPECT_EQ(defeated, 1);
}

TEST_F(GameManagerTest, CombatKillScoresWithTheComboButLeavesIt) {
    settings->PointsPerEnemyKilled = 10;
    StartGame();
    Enemy& a = NewEnemy();
    Enemy& b = NewEnemy();
    Enemy& c = NewEnemy();
    NewEnemy();
    Manager().OnEnemyKilledByGate(a);
    Manager().OnEnemyKilledByGate(b);

    Manager().OnEnemyKilledInCombat(c);
    // The two gate kills paid 10 each and left a combo of 2, so this one pays 10 x 2. The combo is
    // read but not raised.
    EXPECT_EQ(Manager().Points(), GameScore(20, 40));
    EXPECT_EQ(Manager().Combo(), 2);
}

TEST_F(GameManagerTest, ZeroRewardsNotifyNobody) {
    settings->CoinsKillBetweenDoors = 0;
    StartGame();
    Enemy& enemy = NewEnemy();
    NewEnemy();
    Record();
    Manager().OnEnemyKilledByGateBonus(enemy);
    // The test sets just one reward, so the empty lists also depend on the fixture's settings
    // giving nothing for a kill. A zero amount must not reach the subjects or create the coin key.
    EXPECT_TRUE(scores.empty());
    EXPECT_TRUE(coins.empty());
    EXPECT_FALSE(PreferenceStore::HasKey("COINS"));
}

TEST_F(GameManagerTest, TreasureAllyPaysWithTheComboAndEveryJoinerIsCelebrated) {
    // Kills pay no points here, so they build a combo of 2 while the score stays at 0. The carrier
    // then brings 10 x 2 coins and 7 x 2 points.
    settings->PointsPerEnemyKilled = 0;
    settings->CoinsPerAllyWithTreasure = 10;
    settings->PointsPerAllyWithTreasure = 7;
    StartGame();
    Enemy& a = NewEnemy();
    Enemy& b = NewEnemy();
    NewEnemy();
    Manager().OnEnemyKilledByGate(a);
    Manager().OnEnemyKilledByGate(b);
    Ally& plain = NewAlly();
    Ally& carrier = NewAlly(true);
    int earned = 0;
    Manager().OnAllyEarned.AddListener([&earned] { ++earned; });
    Record();

    JoinFormation(plain);
    EXPECT_TRUE(coins.empty());
    JoinFormation(carrier);
    EXPECT_EQ(coins, std::vector<int>({20}));
    EXPECT_EQ(scores, std::vector<GameScore>({{0, 14}}));
    EXPECT_EQ(earned, 2);
}

TEST_F(GameManagerTest, FinalFightWaitsForEveryAllyToStandInTheFormation) {
    StartGame();
    Ally& inFormation = NewAlly();
    Ally& onItsWay = NewAlly();
    Enemy& enemy = NewEnemy();
    JoinFormation(inFormation);

    // The last enemy falls while one ally is still walking. The condition is checked again when
    // that ally joins, which is what starts the fight.
    Manager().OnEnemyKilledByGate(enemy);
    EXPECT_EQ(Manager().GameState(), GameState::Game) << "an ally is still on its way";
    JoinFormation(onItsWay);
    EXPECT_EQ(Manager().GameState(), GameState::FinalFight);

    // The boss appears some frames after the state changes, so a test that needs it has to wait.
    // Its arrival empties the formation but leaves the allies in the manager's list.
    ASSERT_TRUE(FramesUntil([this] { return static_cast<bool>(Manager().EnemyBoss()); }, 5));
    EXPECT_TRUE(TheFormation().Allies().empty()) << "the boss turned the formation against it";
    EXPECT_EQ(Manager().Allies().size(), 2u);
    EXPECT_EQ(Manager().GameState(), GameState::FinalFight);
}

TEST_F(GameManagerTest, FinalFightWaitsForTheSpawnerAndForPlay) {
    // The spawner owes one enemy that these frames do not bring. The enemies made by hand below
    // are not the one it is waiting for.
    levels = {QuietLevel(1)};
    LoadToMenu();
    Enemy& early = NewEnemy();
    NewEnemy();
    Manager().OnEnemyKilledByGate(early);
    EXPECT_EQ(Manager().GameState(), GameState::Menu);

    Manager().StartLevel();
    // The kill in the menu removed `early` from the list, so the front is the one enemy left.
    Enemy& last = *Manager().Enemies().front();
    Manager().OnEnemyKilledByGate(last);
    EXPECT_EQ(Manager().GameState(), GameState::Game) << "one enemy is still to spawn";
}

TEST_F(GameManagerTest, FinalFightWithoutAlliesIsLostWhenTheBossArrives) {
    StartGame();
    Manager().OnEnemyKilledByGate(NewEnemy());
    // The fight starts even with nobody to fight it. The level is lost a little later, when the
    // boss comes.
    EXPECT_EQ(Manager().GameState(), GameState::FinalFight);
    ASSERT_TRUE(FramesUntil([this] { return Manager().GameState() == GameState::LevelFailed; }, 5));
}

TEST_F(GameManagerTest, LastAllyLostFailsOnlyOnceTheBossIsThere) {
    StartGame();
    Ally& first = NewAlly();
    Ally& second = NewAlly();
    Manager().OnAllyKilledInCombat(first);
    EXPECT_EQ(Manager().GameState(), GameState::Game) << "no boss yet: losing allies does not fail";
    Ally& third = NewAlly();
    Enemy& a = NewEnemy();
    Enemy& b = NewEnemy();
    JoinFormation(second);
    JoinFormation(third);
    Manager().OnEnemyKilledByGate(a);
    Manager().OnEnemyKilledByGate(b);
    ASSERT_EQ(Manager().GameState(), GameState::FinalFight);
    ASSERT_TRUE(FramesUntil([this] { return static_cast<bool>(Manager().EnemyBoss()); }, 5));

    Manager().OnAllyKilledInCombat(second);
    // The kill of `a` raised the combo to 1, and the kill of `b` started the final fight without
    // raising it. The ally lost since then would have cleared it during play.
    EXPECT_EQ(Manager().Combo(), 1) << "outside play the combo is left as it was";
    EXPECT_EQ(Manager().GameState(), GameState::FinalFight);
    // The last ally, lost with the boss present; the gate counts just as combat does.
    Manager().OnAllyKilledByGate(third);
    EXPECT_EQ(Manager().GameState(), GameState::LevelFailed);
}

TEST_F(GameManagerTest, CastleAttackFailsInAnyState) {
    LoadToMenu();
    // The match is still in the menu, so this failure does not depend on play having begun.
    Manager().OnCastleAttacked();
    EXPECT_EQ(Manager().GameState(), GameState::LevelFailed);
    Manager().OnCastleAttacked();
    EXPECT_EQ(StateLines("LevelFailed"), 1);
    EXPECT_EQ(AnalyticsEvents(),
              std::vector<std::string>({"level_started_0", "level_failed_0", "level_failed_0"}))
        << "a repeated failure repeats its event but not the state";
}

TEST_F(GameManagerTest, CompletionPaysTheLevelRewardUnmultipliedAndKeepsTheBestScore) {
    struct Case {
        int storedBest;
        int expectedBest;
    };
    for (const auto& c : {Case{100, 100}, Case{10, 80}}) {
        SCOPED_TRACE(testing::Message() << "stored best " << c.storedBest);
        // Forgets what the previous case stored. Otherwise its 10 coins would remain and the
        // second case would report a balance of 20.
        PreferenceStore::Close();
        PreferenceStore::SetInt("BEST_SCORE", c.storedBest);
        settings->PointsPerEnemyKilled = 20;
        settings->CoinsPerLevel = 10;
        StartGame();
        NewAlly();
        std::vector<Enemy*> enemies = {&NewEnemy(), &NewEnemy(), &NewEnemy()};
        // The ally has to stand in the formation, or the last kill would not start the final
        // fight.
        JoinFormation(*Manager().Allies().front());
        // Worth 20, then 20, then 20 x 2, so the score is 80: below a stored best of 100 and above
        // one of 10.
        for (Enemy* enemy : enemies) Manager().OnEnemyKilledByGate(*enemy);
        ASSERT_EQ(Manager().Combo(), 2) << "the kill that starts the final fight leaves the combo";
        ASSERT_TRUE(FramesUntil([this] { return static_cast<bool>(Manager().EnemyBoss()); }, 5));
        Record();

        Manager().OnEnemyBossKilledInCombat(*Manager().EnemyBoss());
        // The combo of 2 does not touch the level's reward, which would otherwise be 20.
        EXPECT_EQ(coins, std::vector<int>({10}));
        EXPECT_EQ(CacheManager::GetBestScore(), c.expectedBest);
        EXPECT_FALSE(Manager().EnemyBoss());
        EXPECT_EQ(Manager().GameState(), GameState::LevelCompleted);
        EXPECT_EQ(AnalyticsEvents().back(), "level_completed_0");
    }
}

// The events name the stored level, also past the end of the campaign, where another level is played.
TEST_F(GameManagerTest, CompletionAndFailureEventsNameTheStoredLevel) {
    levels = {QuietLevel(), QuietLevel(), QuietLevel()};
    for (int stored : {2, 7}) {
        SCOPED_TRACE(stored);
        PreferenceStore::Close();
        PreferenceStore::SetInt("LEVEL", stored);
        StartGame();
        // Failed first: a win stores the next level.
        Manager().LevelFailed();
        Manager().LevelCompleted();
        auto events = AnalyticsEvents();
        auto level = std::to_string(stored);
        ASSERT_GE(events.size(), 3u);
        // Compares just the last three, because events from the first round are still in the list.
        EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
                  (std::vector<std::string>{"level_started_" + level, "level_failed_" + level,
                                            "level_completed_" + level}));
    }
}

// What the completion screen reads when the state arrives must already hold the reward and the best score.
TEST_F(GameManagerTest, CompletionSavesCoinsAndBestScoreBeforeItAnnouncesTheState) {
    settings->PointsPerEnemyKilled = 20;
    settings->CoinsPerEnemyKilled = 1;
    settings->CoinsPerLevel = 10;
    StartGame();
    Enemy& enemy = NewEnemy();
    NewEnemy();
    Manager().OnEnemyKilledByGate(enemy);
    std::optional<std::pair<int, int>> seen;
    auto observer = Manager().GameStateSubject().Subscribe([&seen](GameState state) {
        // Reads the store at the moment the state arrives. The optional stays empty if the state
        // is not announced, which the assertion below catches.
        if (state == GameState::LevelCompleted)
            seen = {CacheManager::GetCoins(), CacheManager::GetBestScore()};
    });
    Manager().LevelCompleted();
    observer->Dispose();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->first, 11) << "one coin for the kill, ten for the level";
    EXPECT_EQ(seen->second, 20);
}

TEST_F(GameManagerTest, ATreasurePaysItsCoinsBeforeItsPoints) {
    settings->CoinsPerAllyWithTreasure = 10;
    settings->PointsPerAllyWithTreasure = 7;
    StartGame();
    NewEnemy();  // keeps the final fight away
    Ally& carrier = NewAlly(true);
    std::vector<std::string> order;
    // Both subjects write to one list, so it shows which payment was announced first.
    auto points =
        Manager().PointsSubject().Subscribe([&order](const GameScore&) { order.push_back("points"); });
    auto coins = CacheManager::CoinSubject().Subscribe([&order](int) { order.push_back("coins"); });
    order.clear();  // the replayed current values
    JoinFormation(carrier);
    // The callbacks hold a local list by reference, so they are detached before it goes out of
    // scope.
    points->Dispose();
    coins->Dispose();
    EXPECT_EQ(order, (std::vector<std::string>{"coins", "points"}));
}

// The gate-kill event is raised before the combo rises: here its listener loses an ally, which resets
// the combo, and the kill then starts a new one.
TEST_F(GameManagerTest, TheGateKillEventComesBeforeTheComboRises) {
    StartGame();
    Enemy& first = NewEnemy();
    Enemy& second = NewEnemy();
    NewEnemy();
    Ally& lost = NewAlly();
    Manager().OnEnemyKilledByGate(first);
    ASSERT_EQ(Manager().Combo(), 1);
    // The listener's target is given by name, so the ally has to be registered before the event's
    // data is set. The name is needed for that step alone and is removed afterwards.
    data.objects["lost"] = lost.Object().shared_from_this();
    data.Set(Manager(), "_onKilledByGate",
             nlohmann::json::array({{{"target", "lost"}, {"component", "Ally"}, {"call", "Kill"}}}));
    data.objects.erase("lost");

    Manager().OnEnemyKilledByGate(second);
    EXPECT_FALSE(lost.Object().ActiveSelf());
    // The combo goes from 1 to none in the listener, then to 1. Without the reset it would be 2,
    // and with the event raised after the combo there would be none left.
    EXPECT_EQ(Manager().Combo(), 1);
}

// Rewards, combos and stored levels near the 32-bit limit stop at it instead of wrapping negative.
TEST_F(GameManagerTest, CoinsPointsAndTheStoredLevelSaturateAtTheLimit) {
    PreferenceStore::SetInt("COINS", INT32_MAX - 5);
    // This is 2^30. The first kill gives 2^30 points and the second would give 2^31, one more than
    // fits. The third is doubled by the combo, so the reward itself is too large before it is
    // added. The sum and the product both have to saturate.
    settings->PointsPerEnemyKilled = INT32_MAX / 2 + 1;
    settings->CoinsPerEnemyKilled = 10;
    StartGame();
    std::vector<Enemy*> enemies = {&NewEnemy(), &NewEnemy(), &NewEnemy(), &NewEnemy()};
    for (int i = 0; i < 3; ++i) Manager().OnEnemyKilledByGate(*enemies[i]);
    // The balance starts 5 below the limit and the first kill is worth 10, so it passes the limit
    // at once and the later kills must leave it there.
    EXPECT_EQ(CacheManager::GetCoins(), INT32_MAX);
    EXPECT_EQ(Manager().Points().CurrentPoints, INT32_MAX);

    // The next level after this one cannot be represented, so the stored level stays where it is.
    PreferenceStore::SetInt("LEVEL", INT32_MAX);
    Manager().LevelCompleted();
    EXPECT_EQ(CacheManager::GetLevel(), INT32_MAX);
}

// The level won is stored as it ends, with its coins, in one write: a player who closes the game on the
// win panel goes on to the next level and is not paid the level twice. The buttons only reload.
TEST_F(GameManagerTest, TheWinIsStoredAsTheLevelEndsAndTheButtonsOnlyReload) {
    PreferenceStore::SetInt("LEVEL", 4);
    settings->CoinsPerLevel = 10;
    LoadToMenu();
    // A retry before any win reloads the scenes and leaves the stored level at 4.
    Manager().RetryLevel();
    Frames(2);
    EXPECT_EQ(CacheManager::GetLevel(), 4);
    EXPECT_EQ(Manager().GameState(), GameState::Loading) << "scene 0 was reloaded";

    ASSERT_TRUE(FramesUntil([this] { return Manager().GameState() == GameState::Menu; }, 100));
    Manager().StartLevel();
    Manager().LevelCompleted();
    EXPECT_EQ(CacheManager::GetLevel(), 5) << "stored as the level ends";
    EXPECT_EQ(CacheManager::GetCoins(), 10);
    Manager().NextLevel();
    EXPECT_EQ(CacheManager::GetLevel(), 5) << "the press stores nothing more";
    EXPECT_EQ(CacheManager::GetCoins(), 10);
    Frames(2);
    EXPECT_EQ(Manager().GameState(), GameState::Loading);
    // Three rounds of main scene and level scene: the first load, the retry and the next level.
    // The last level scene is already on the list although the state is still Loading.
    EXPECT_EQ(loader->loaded, std::vector<int>({0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>({"level_started_4", "level_started_4",
                                                           "level_completed_4", "level_started_5"}))
        << "each start reports the stored level";
}

}  // namespace
