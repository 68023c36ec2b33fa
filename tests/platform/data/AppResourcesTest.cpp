/*
 * Checks that a resource name is turned into a .json file under the resources folder of the assets
 * root, and what comes back when that fails. The tests write files into the fixture's own folder,
 * load them by name and match the logged error line.
 */
#include <gtest/gtest.h>

#include "platform/data/AppResources.h"
#include "tests/platform/data/DataTest.h"

using namespace Platform;
using namespace DataTesting;

namespace {

class AppResourcesTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        AppResources::SetAssetsRoot(assets.Path());
    }
    void TearDown() override {
        // The root is static, so it is put back for tests that follow.
        AppResources::SetAssetsRoot("assets");
        DataTest::TearDown();
    }
};

TEST_F(AppResourcesTest, LoadsTextByName) {
    Write("resources/Json/leaderboard.json", R"({"Items": ["Ann", "Bo"]})");
    EXPECT_EQ(AppResources::LoadText("Json/leaderboard"), R"({"Items": ["Ann", "Bo"]})");
}

TEST_F(AppResourcesTest, MissingOrEscapingNamesAreAnErrorLineAndNothing) {
    EXPECT_EQ(AppResources::LoadText("Json/leaderboard"), std::nullopt);
    EXPECT_TRUE(log.ExpectError(
        "Cannot load resource 'Json/leaderboard': no file 'resources/Json/leaderboard.json'"));
    // The file does exist, so the refusal below is due to the path and not to a missing file.
    Write("secret.json", "{}");
    EXPECT_EQ(AppResources::LoadText("../secret"), std::nullopt);
    EXPECT_TRUE(
        log.ExpectError("Cannot load resource '../secret': path 'resources/../secret.json' must be relative "
                        "and stay inside the assets folder"));
}

TEST_F(AppResourcesTest, LoadsAReflectedAssetOnce) {
    Write("resources/Tuning.json", R"({"delay": 2})");
    auto tuning = AppResources::Load<Tuning>("Tuning");
    ASSERT_TRUE(tuning);
    EXPECT_FLOAT_EQ(tuning->delay, 2);
    // The JSON does not mention waves, so the field keeps its default of 3.
    EXPECT_EQ(tuning->waves, 3);
    // Compares pointers: the second load has to return the same object, not an equal copy.
    EXPECT_EQ(AppResources::Load<Tuning>("Tuning"), tuning);

    // The closing brace is left out, so parsing fails and no half-filled asset is returned.
    Write("resources/Broken.json", R"({"delay": 2)");
    EXPECT_FALSE(AppResources::Load<Tuning>("Broken"));
    EXPECT_TRUE(
        log.ExpectError("Cannot load resource 'Broken': resources/Broken.json: malformed JSON: parse error"));
}

}  // namespace
