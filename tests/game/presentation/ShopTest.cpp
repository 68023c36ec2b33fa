// The shop of looks in the real main scene: what a purchase costs and stores, what a purchase cut short
// leaves, and what the player's side wears once a look is equipped.
#include <gtest/gtest.h>

#include <fstream>

#include "game/presentation/Looks.h"
#include "platform/ui/Image.h"
#include "tests/game/presentation/LooksWorld.h"
#include "tests/support/TempDir.h"

namespace Testing {
namespace {

using Platform::PreferenceStore;

class ShopTest : public LooksWorld {
protected:
    void OpenAt(const std::string& name) {
        Press("ShopButton");
        for (int i = 0; i < 20 && Text("NameText") != name; ++i) Press("ShopNextButton");
        ASSERT_EQ(Text("NameText"), name);
    }
};

TEST_F(ShopTest, ABuyTakesThePriceOnceStoresTheLookAndDressesTheFormationAtOnce) {
    const ShopItem& crimson = Item("CRIMSON");
    ASSERT_EQ(crimson.Price, 100);
    EXPECT_FALSE(Shown("ShopContent"));
    OpenAt("CRIMSON");
    EXPECT_EQ(Text("SlotText"), "SOLDIERS");
    EXPECT_EQ(Text("StateText"), "PRICE 100 COINS");
    EXPECT_FALSE(Shown("ShopEquipButton"));

    Press("ShopBuyButton");
    EXPECT_EQ(CacheManager::GetCoins(), 0);
    EXPECT_TRUE(ShopStore::IsOwned(crimson));
    EXPECT_EQ(PreferenceStore::GetInt("SHOP_EQUIPPED_SOLDIER_COLOR"), crimson.Code);
    EXPECT_FALSE(PreferenceStore::HasKey(ShopStore::PendingKey(crimson)));
    EXPECT_EQ(Text("StateText"), "EQUIPPED");
    EXPECT_FALSE(Shown("ShopBuyButton"));
    ASSERT_FALSE(Allies().empty());
    for (auto& ally : Allies()) {
        EXPECT_EQ(ColorOf(ally->Transform(), "Model/Body"), crimson.Color);
        EXPECT_EQ(ColorOf(ally->Transform(), "Model/ArmLeft/Shield"), crimson.Accent);
    }

    // Owned looks are worn again for nothing; a look the coins do not cover cannot be bought.
    Press("ShopPreviousButton");
    Press("ShopEquipButton");
    EXPECT_EQ(PreferenceStore::GetInt("SHOP_EQUIPPED_SOLDIER_COLOR"), Item("ROYAL BLUE").Code);
    Press("ShopNextButton");
    Press("ShopEquipButton");
    Press("ShopNextButton");
    EXPECT_EQ(Text("StateText"), "200 MORE COINS NEEDED");
    Press("ShopBuyButton");
    EXPECT_FALSE(ShopStore::IsOwned(Item("FOREST GREEN")));
    EXPECT_EQ(CacheManager::GetCoins(), 0);
    EXPECT_EQ(PreferenceStore::GetInt("SHOP_EQUIPPED_SOLDIER_COLOR"), crimson.Code);

    Press("ShopCloseButton");
    EXPECT_FALSE(Shown("ShopContent"));
    EXPECT_EQ(Manager().GameState(), GameState::Menu) << "the shop's buttons start no level";
}

// The swatches show a look's colours, and a look without any (no banner) the faint shadow the main scene
// gives the shop for it.
TEST_F(ShopTest, TheSwatchesShowTheLooksColoursOrTheShopsShadow) {
    auto swatch = [this](const std::string& name) { return Object(name)->Get<Platform::Image>()->Color(); };
    OpenAt("CRIMSON");
    EXPECT_EQ(swatch("ColorSwatch"), Item("CRIMSON").Color);
    EXPECT_EQ(swatch("AccentSwatch"), Item("CRIMSON").Accent);
    OpenAt("NO BANNER");
    EXPECT_EQ(swatch("ColorSwatch"), glm::vec4(0, 0, 0, 0.25f));
    EXPECT_EQ(swatch("AccentSwatch"), glm::vec4(0, 0, 0, 0.25f));
}

// A run killed after any number of the purchase's writes: the next start finds either the look bought
// and paid for, or neither, and no journal left behind.
TEST_F(ShopTest, APurchaseCutShortAtAnyWriteLeavesAllOfItOrNone) {
    const ShopItem& pennant = Item("RED PENNANT");
    auto writes = ShopStore::PurchaseWrites(pennant, 300);
    for (std::size_t done = 0; done <= writes.size(); ++done) {
        SCOPED_TRACE(done);
        CacheManager::SaveCoins(300);
        PreferenceStore::DeleteKey(ShopStore::OwnedKey(pennant));
        for (std::size_t i = 0; i < done; ++i) {
            writes[i].value ? PreferenceStore::SetInt(writes[i].key, *writes[i].value)
                            : PreferenceStore::DeleteKey(writes[i].key);
        }
        ShopStore::Recover(*Catalogue());
        bool owned = ShopStore::IsOwned(pennant);
        EXPECT_EQ(CacheManager::GetCoins(), owned ? 300 - pennant.Price : 300);
        EXPECT_EQ(owned, done >= 2) << "owned exactly when the coins were taken";
        EXPECT_FALSE(PreferenceStore::HasKey(ShopStore::PendingKey(pennant)));
    }
}

TEST_F(ShopTest, ALookWornButNotOwnedOrNotListedGivesWayToTheFreeOne) {
    auto catalogue = Catalogue();
    struct Case {
        int equipped;
        bool owned;
        const char* worn;
    };
    const Case cases[] = {
        {Item("VIOLET").Code, true, "VIOLET"},
        {Item("VIOLET").Code, false, "ROYAL BLUE"},
        {Item("GOLDEN HELMET").Code, true, "ROYAL BLUE"},  // a look of another slot
        {999, true, "ROYAL BLUE"},                         // no longer listed
    };
    for (auto& c : cases) {
        PreferenceStore::SetInt("SHOP_EQUIPPED_SOLDIER_COLOR", c.equipped);
        for (auto& item : catalogue->Items) PreferenceStore::DeleteKey(ShopStore::OwnedKey(item));
        if (c.owned && catalogue->Find(c.equipped))
            PreferenceStore::SetInt(ShopStore::OwnedKey(*catalogue->Find(c.equipped)), 1);
        EXPECT_EQ(ShopStore::Equipped(*catalogue, LookSlot::SoldierColor).Name, c.worn) << c.equipped;
    }
}

// Looks bought in an earlier run: the formation, the pennants, the castle's flag, and every ally that
// comes through the gate later wear them.
TEST_F(ShopTest, TheWornLooksDressEveryAllyAndTheCastleInPlay) {
    for (auto name : {"FOREST GREEN", "BRONZE HELMET", "WHITE PENNANT", "BLACK FLAG"}) {
        PreferenceStore::SetInt(ShopStore::OwnedKey(Item(name)), 1);
        ASSERT_TRUE(ShopStore::Equip(Item(name)));
    }
    ASSERT_TRUE(world.LoadNow(0));
    ASSERT_TRUE(FramesUntil([this] { return Manager().GameState() == GameState::Menu; }, 600));
    auto dressed = [&](const Ally& ally) {
        auto& root = ally.Transform();
        return ColorOf(root, "Model/Body") == Item("FOREST GREEN").Color &&
               ColorOf(root, "Model/Helmet") == Item("BRONZE HELMET").Color &&
               ColorOf(root, "Model/Crest") == Item("BRONZE HELMET").Accent &&
               ColorOf(root, "Model/LookBanner/Cloth") == Item("WHITE PENNANT").Color;
    };
    std::size_t formation = Allies().size();
    ASSERT_GT(formation, 0u);
    for (auto& ally : Allies()) EXPECT_TRUE(dressed(*ally));
    int flags = 0;
    for (auto& mesh : Platform::Scenes::FindAll<Platform::MeshRenderer>()) {
        if (mesh->Object().Name() != "Flag") continue;
        EXPECT_EQ(mesh->Color(), Item("BLACK FLAG").Color);
        ++flags;
    }
    EXPECT_EQ(flags, 1);

    // The gate of this level is shut, so a newcomer is seen while it runs at it.
    Manager().StartLevel();
    ASSERT_TRUE(FramesUntil([&] { return Allies().size() > formation; }, 3000));
    Frames();
    for (auto& ally : Allies()) EXPECT_TRUE(dressed(*ally));

    // Back to no banner: the pennants go.
    ASSERT_TRUE(ShopStore::Equip(Item("NO BANNER")));
    Platform::Scenes::FindFirst<Looks>()->Refresh();
    Frames();
    for (auto& ally : Allies()) EXPECT_FALSE(ally->Transform().Find("Model/LookBanner"));
}

// The list is checked as it loads, like every asset.
TEST_F(ShopTest, AListWithACodeTwiceOrASlotWithoutOneFreeLookIsRefused) {
    struct Case {
        const char* items;
        const char* problem;
    };
    const char* frees = R"({"Code": 1, "Slot": "SoldierColor"}, {"Code": 2, "Slot": "Helmet"},
                           {"Code": 3, "Slot": "Banner"}, {"Code": 4, "Slot": "Flag"})";
    const Case cases[] = {
        {"{\"Code\": 9, \"Slot\": \"Flag\", \"Price\": 5}", nullptr},
        {"{\"Code\": 4, \"Slot\": \"Flag\", \"Price\": 5}", "the code 4 is used twice"},
        {"{\"Code\": 9, \"Slot\": \"Flag\"}", "the slot Flag needs exactly one free look, found 2"},
    };
    for (auto& c : cases) {
        TempDir folder;
        std::ofstream(folder.Path() / "looks.json") << "{\"Items\": [" << frees << ", " << c.items << "]}";
        std::string error;
        auto catalogue = Platform::AssetLibrary(folder.Path()).Load<ShopCatalogue>("looks.json", error);
        EXPECT_EQ(static_cast<bool>(catalogue), c.problem == nullptr) << c.items;
        if (c.problem) {
            EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace Testing
