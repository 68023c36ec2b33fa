#include <gtest/gtest.h>

#include "kit/settings/ZeltoGameKitSettings.h"
#include "tests/support/LogCapture.h"

using ZeltoGameKit::ZeltoGameKitSettings;

namespace {

// The tests run in the repository, so the resource is the one the build wrote into assets/resources.
TEST(ZeltoGameKitSettingsTest, TheResourceCarriesTheVersionTheBuildRecorded) {
    Testing::LogCapture log;
    auto settings = ZeltoGameKitSettings::Instance();
    ASSERT_TRUE(settings);
    EXPECT_EQ(ZeltoGameKitSettings::Instance(), settings);  // loaded once
    EXPECT_FALSE(settings->version.empty());
    EXPECT_EQ(ZeltoGameKitSettings::Version(), settings->version);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(ZeltoGameKitSettingsTest, ABlankVersionReadsAsUnknownAndAnyOtherAsStored) {
    auto recorded = ZeltoGameKitSettings::Version();
    for (auto [stored, read] : {std::pair{"", "unknown"}, {" \t ", "unknown"}, {"  2.1.0 ", "  2.1.0 "}}) {
        ZeltoGameKitSettings::SetVersion(stored);
        EXPECT_EQ(ZeltoGameKitSettings::Instance()->version, stored);
        EXPECT_EQ(ZeltoGameKitSettings::Version(), read);
    }
    ZeltoGameKitSettings::SetVersion(recorded);
}

}  // namespace
