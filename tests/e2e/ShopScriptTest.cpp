// The shop of the real game, pressed by an input script in an offscreen run (whose menu waits for the
// player): a look bought before the level is worn by the allies that come through the gate in it.
#include <fmt/format.h>

#include <fstream>

#include "game/match/CacheManager.h"
#include "game/match/Services.h"
#include "game/soldiers/Ally.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/window/Window.h"
#include "tests/e2e/GameRun.h"
#include "tests/platform/window/OffscreenWindow.h"

namespace Testing {
namespace {

constexpr int CrimsonCode = 2;  // the first look after the free colour, at 100 coins

class ShopScriptTest : public GameRun {};

TEST_F(ShopScriptTest, AScriptedPurchaseInTheShopDressesTheAlliesOfTheNextMatch) {
    if (!Platform::Window::Open({Platform::WindowMode::Offscreen}) && !EglDisplayAvailable()) {
        GTEST_SKIP() << "no EGL display here: an offscreen run is impossible";
    }
    CommandLine options = Options();
    options.Headless = false;
    options.Offscreen = true;
    std::filesystem::create_directories(options.DataDir);
    ASSERT_TRUE(Platform::PreferenceStore::Open(options.DataDir));
    CacheManager::SaveCoins(130);
    CacheManager::SaveLevel(3);  // a level without hints, whose allies come soon
    Platform::PreferenceStore::Close();
    std::filesystem::path script = temp.Path() / "shop.script";
    std::ofstream(script) << "frame 40 press ShopButton\nframe 44 press ShopNextButton\n"
                             "frame 48 press ShopBuyButton\nframe 52 press ShopCloseButton\n"
                             "frame 56 press StartButton\n";
    options.Script = script.string();
    Start(options);
    ASSERT_TRUE(FramesUntil([&] { return State() == GameState::Game; }, 600));
    EXPECT_EQ(CacheManager::GetCoins(), 30);
    EXPECT_EQ(Platform::PreferenceStore::GetInt("SHOP_EQUIPPED_SOLDIER_COLOR"), CrimsonCode);

    std::size_t formation = Manager().Allies().size();
    ASSERT_TRUE(FramesUntil([&] { return Manager().Allies().size() > formation; }, 600));
    Frame();
    for (auto& ally : Manager().Allies()) {
        auto body = ally->Transform().Find("Model/Body");
        ASSERT_TRUE(body);
        EXPECT_EQ(body->Object().Get<Platform::MeshRenderer>()->Color(), glm::vec4(0.82f, 0.16f, 0.2f, 1));
    }
}

}  // namespace
}  // namespace Testing
