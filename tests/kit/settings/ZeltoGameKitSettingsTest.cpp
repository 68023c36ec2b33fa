/*
 * Checks that the settings resource written by the build is loaded once, supplies the version, and
 * is left alone on disk when the running game changes it. The tests change the one shared
 * instance, so those that set a version put the recorded one back at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "kit/settings/ZeltoGameKitSettings.h"
#include "tests/support/LogCapture.h"

using ZeltoGameKit::ZeltoGameKitSettings;

namespace {

// The resource is the one the build wrote into its own folder; the source tree holds none.
TEST(ZeltoGameKitSettingsTest, TheResourceCarriesTheVersionTheBuildRecorded) {
    Testing::LogCapture log;
    auto settings = ZeltoGameKitSettings::Instance();
    ASSERT_TRUE(settings);
    EXPECT_EQ(ZeltoGameKitSettings::Instance(), settings);  // loaded once
    // Reads the file independently of the settings class, so the loaded version is compared with
    // what is on disk.
    auto written =
        nlohmann::json::parse(std::ifstream(GATEHOLD_BUILD_FOLDER "/resources/ZeltoGameKitSettings.json"));
    EXPECT_FALSE(settings->version.empty());
    EXPECT_EQ(settings->version, written["version"].get<std::string>());
    EXPECT_EQ(ZeltoGameKitSettings::Version(), settings->version);
    EXPECT_FALSE(std::filesystem::exists(GATEHOLD_SOURCE_DIR "/assets/resources/ZeltoGameKitSettings.json"));
    EXPECT_TRUE(log.Errors().empty());
}

TEST(ZeltoGameKitSettingsTest, WritingTheSettingsInTheGameKeepsTheFileAsTheBuildWroteIt) {
    const std::filesystem::path file = GATEHOLD_BUILD_FOLDER "/resources/ZeltoGameKitSettings.json";
    // The time stamp is compared as well as the content, which can also catch a rewrite that
    // leaves the text the same.
    auto before = std::filesystem::last_write_time(file);
    auto recorded = ZeltoGameKitSettings::Version();
    ZeltoGameKitSettings::SetVersion("9.9.9");
    ZeltoGameKitSettings::Instance()->WriteSettingsToFile();
    EXPECT_EQ(std::filesystem::last_write_time(file), before);
    EXPECT_NE(nlohmann::json::parse(std::ifstream(file))["version"], "9.9.9");
    EXPECT_EQ(ZeltoGameKitSettings::Version(), "9.9.9") << "kept in memory";
    // Without this, a later test in the same process would read 9.9.9 instead of the build's
    // version.
    ZeltoGameKitSettings::SetVersion(recorded);
}

TEST(ZeltoGameKitSettingsTest, ABlankVersionReadsAsUnknownAndAnyOtherAsStored) {
    auto recorded = ZeltoGameKitSettings::Version();
    // Blank covers tabs and spaces as well as empty text. The last row shows that the check does
    // not trim: the spaces around 2.1.0 come back too.
    for (auto [stored, read] : {std::pair{"", "unknown"}, {" \t ", "unknown"}, {"  2.1.0 ", "  2.1.0 "}}) {
        ZeltoGameKitSettings::SetVersion(stored);
        EXPECT_EQ(ZeltoGameKitSettings::Instance()->version, stored);
        // Only the reading is replaced by "unknown"; the field checked above keeps the blank text.
        EXPECT_EQ(ZeltoGameKitSettings::Version(), read);
    }
    ZeltoGameKitSettings::SetVersion(recorded);
}

}  // namespace
