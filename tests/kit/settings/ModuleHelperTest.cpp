/*
 * Checks the catalogue that gives each module a display name and a folder, and the scan that
 * reports which of those folders exist below the working directory. The scan test builds a small
 * project in a temporary folder and moves the process there for the call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kit/settings/ModuleHelper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using ZeltoGameKit::Module;
using ZeltoGameKit::ModuleHelper;
namespace fs = std::filesystem;

namespace {

TEST(ModuleHelperTest, NamesAndFoldersFollowTheCatalogue) {
    EXPECT_EQ(ModuleHelper::GetName(Module::AppTrackingTrasparency), "App Tracking Transparency");
    EXPECT_EQ(ModuleHelper::GetPath(Module::AppTrackingTrasparency),
              "Assets/ZeltoGameKit/AppTrackingTransparency");
    // Firebase Analytics owns the parent folder itself, while Crashlytics has a folder inside it,
    // so the parent's presence alone does not install Crashlytics.
    EXPECT_EQ(ModuleHelper::GetName(Module::FirebaseAnalytics), "Firebase Analytics");
    EXPECT_EQ(ModuleHelper::GetPath(Module::FirebaseAnalytics), "Assets/ZeltoGameKit/Firebase");
    EXPECT_EQ(ModuleHelper::GetPath(Module::Crashlytics), "Assets/ZeltoGameKit/Firebase/Crashlytics");
    EXPECT_EQ(ModuleHelper::GetName(Module::UI), "UI");
}

TEST(ModuleHelperTest, AValueOutsideTheEnumerationIsOneErrorLineAndEmptyText) {
    for (int value : {11, -1}) {
        // A new capture for each value keeps the count exact: one line from GetName and one from
        // GetPath.
        Testing::LogCapture log;
        EXPECT_EQ(ModuleHelper::GetName(static_cast<Module>(value)), "");
        EXPECT_EQ(ModuleHelper::GetPath(static_cast<Module>(value)), "");
        EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Handled module case!", "Handled module case!"}));
    }
}

// Only folders count: a file in a module's place is not an installed module.
TEST(ModuleHelperTest, InstalledModulesAreTheFoldersBelowTheWorkingDirectory) {
    Testing::TempDir project;
    fs::create_directories(project.Path() / "Assets/ZeltoGameKit/Core");
    fs::create_directories(project.Path() / "Assets/ZeltoGameKit/UI");
    fs::create_directories(project.Path() / "Assets/ZeltoGameKit/Firebase");
    std::ofstream(project.Path() / "Assets/ZeltoGameKit/Firebase/Messaging") << "not a folder";
    auto previous = fs::current_path();
    fs::current_path(project.Path());
    auto installed = ModuleHelper::GetInstalledModules();
    // The working directory belongs to the whole process, so it is put back before the checks and
    // before other tests use relative paths.
    fs::current_path(previous);
    // UI was created before Firebase but is expected after it, so the result does not follow the
    // order of creation.
    EXPECT_EQ(installed, (std::vector<Module>{Module::Core, Module::FirebaseAnalytics, Module::UI}));
    EXPECT_TRUE(ModuleHelper::GetInstalledModules().empty());  // the repository has no such folders
}

}  // namespace
