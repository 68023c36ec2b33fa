/*
 * Compares three views of the same coins in the main scene: the stored balance, the number on the
 * badge and the sprites in the air. The balance rises at once, the badge lags behind it, and the
 * two meet when the last coin lands. The tests first check where a flight starts and then hand
 * over to LandAll, which steps frames to the landing and checks the way there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/match/CacheManager.h"
#include "game/match/GameSettings.h"
#include "game/presentation/CoinFlight.h"
#include "game/presentation/LevelCompleted.h"
#include "game/presentation/LinearRoulette.h"
#include "platform/camera/Camera.h"
#include "platform/core/Scenes.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/TextLabel.h"
#include "tests/game/presentation/MainSceneWorld.h"

using namespace Platform;

namespace {

// What the match credits is stored at once, and flies to the coin badge, which counts it up as the
// coins land.
class CoinFlightTest : public Testing::MainSceneWorld {
protected:
    // The most sprites one credit shows. CoinsInFlight counts the credited coins instead, so a
    // credit of 10 would have 10 coins in flight but only 6 sprites.
    static constexpr int MostCoinsPerCredit = 6;

    CoinFlight& Flight() { return *Scenes::FindFirst<CoinFlight>(); }
    int Badge() {
        for (auto& label : Scenes::FindAll<TextLabel>()) {
            if (label->Object().Name() == "CoinsText") return std::stoi(label->Text());
        }
        ADD_FAILURE() << "no coin badge";
        // No balance is negative, so the comparisons that follow fail too.
        return -1;
    }
    // The centres of the coin sprites on their way.
    static std::vector<glm::vec2> Coins() {
        std::vector<glm::vec2> coins;
        // Landed sprites are hidden rather than destroyed, and this search passes over them;
        // Sprites walks the badge's children to count those as well.
        for (auto& rect : Scenes::FindAll<RectangleTransform>()) {
            if (rect->Object().Name() == "FlyingCoin") coins.push_back(rect->WorldRect().Center());
        }
        return coins;
    }
    // Every coin sprite below the badge, flying or not.
    int Sprites() {
        const auto& children = Flight().Transform().Children();
        return static_cast<int>(std::count_if(children.begin(), children.end(), [](const auto& child) {
            return child && child->Object().Name() == "FlyingCoin";
        }));
    }
    static float Nearest(const std::vector<glm::vec2>& points, glm::vec2 to) {
        // With no points this huge distance is returned, so a check that a coin is near fails
        // instead of passing on an empty list.
        float nearest = 1e9f;
        for (glm::vec2 point : points) nearest = std::min(nearest, glm::distance(point, to));
        return nearest;
    }

    // Frames until every coin has landed: the badge only counts up, never past the stored balance, and
    // the coins close in on the badge's icon. Returns the most coins seen in the air at once.
    int LandAll() {
        glm::vec2 icon = ScreenRectOf("CoinIcon").Center();
        int shown = Badge();
        int most = 0;
        float last = 1e9f;
        // The limit of 240 frames ends the loop if a coin never lands; the check of CoinsInFlight
        // below then fails.
        for (int frame = 0; frame < 240 && Flight().CoinsInFlight() > 0; ++frame) {
            // Measured before the frame is stepped, and kept when no sprite is left, so it ends as
            // the distance just before the last landing. That is why the limit below is as wide as
            // 40: the coin still had its final step to make.
            if (!Coins().empty()) last = Nearest(Coins(), icon);
            most = std::max(most, static_cast<int>(Coins().size()));
            Frames();
            EXPECT_GE(Badge(), shown) << "frame " << frame;
            EXPECT_LE(Badge(), CacheManager::GetCoins());
            shown = Badge();
        }
        EXPECT_EQ(Flight().CoinsInFlight(), 0);
        EXPECT_LT(last, 40) << "the last coin reaches the badge's icon, gathering speed";
        EXPECT_EQ(Badge(), CacheManager::GetCoins());
        Frames();
        EXPECT_TRUE(Coins().empty()) << "landed coins leave";
        return most;
    }
};

TEST_F(CoinFlightTest, AKillsCoinsFlyFromTheSoldierToTheBadge) {
    Manager().StartLevel();
    std::optional<glm::vec3> place;
    // The place is read inside the notification, so it belongs to the credit being announced.
    auto observer = CacheManager::CoinSubject().Subscribe([&](int) { place = Manager().ScorePlace(); });
    int before = CacheManager::GetCoins();
    ASSERT_TRUE(FramesUntil([&] { return CacheManager::GetCoins() > before; }, 3000));
    // Disposed before any further frame, so a later kill cannot overwrite the place of this one.
    observer->Dispose();
    int credited = CacheManager::GetCoins() - before;
    ASSERT_TRUE(place) << "a kill's coins are scored where the soldier fell";
    EXPECT_EQ(Badge(), before) << "the badge waits for the coins";
    EXPECT_EQ(Flight().CoinsInFlight(), credited);
    ASSERT_FALSE(Coins().empty());
    // The flight starts 3 units above the point where the soldier stood, projected to the screen.
    glm::vec2 soldier(Camera::Main()->ScreenPointOf(*place + glm::vec3(0, 3, 0)));
    EXPECT_LT(Nearest(Coins(), soldier), 15) << "the first coin leaves from the soldier";
    // A credit of 2 shows 2 sprites, one of 10 shows 6.
    EXPECT_EQ(LandAll(), std::min(credited, MostCoinsPerCredit));
}

TEST_F(CoinFlightTest, TheWinPanelsRewardAndThenTheRoulettesFlyFromTheirLabels) {
    Manager().StartLevel();
    Frames();
    int before = CacheManager::GetCoins();
    int reward = Services::Instance()->GameSettings()->CoinsPerLevel;
    Manager().LevelCompleted();
    EXPECT_EQ(CacheManager::GetCoins(), before + reward) << "credited at once, as ever";
    EXPECT_EQ(Badge(), before);
    Frames();
    // The label itself is moving with the panel, so the limit is wider than the 15 allowed for the
    // roulette's label below.
    EXPECT_LT(Nearest(Coins(), ScreenRectOf("StandardCoinsText").Center()), 30) << "as the panel slides in";
    EXPECT_EQ(LandAll(), MostCoinsPerCredit);
    EXPECT_EQ(Sprites(), MostCoinsPerCredit) << "landed sprites wait, hidden, for more";

    auto panel = Scenes::FindFirst<LevelCompleted>();
    // The roulette must stand above 1, or there would be nothing beyond the plain reward to
    // credit.
    ASSERT_TRUE(FramesUntil([] { return Scenes::FindFirst<LinearRoulette>()->currentValue > 1; }, 600));
    int collected = CacheManager::GetCoins();
    panel->GetMoreCoins();
    // The plain reward was credited when the level was completed, so the roulette adds only what
    // its sum has over it: for a sum of 30 and a reward of 10, 20 more.
    int extra = panel->currentMoreRewardCoins() - reward;
    EXPECT_EQ(CacheManager::GetCoins(), collected + extra);
    EXPECT_EQ(Badge(), collected);
    Frames();
    EXPECT_LT(Nearest(Coins(), ScreenRectOf("RewardText").Center()), 15);
    LandAll();
    EXPECT_EQ(Sprites(), MostCoinsPerCredit) << "the second flight took the first one's sprites";
}

}  // namespace
