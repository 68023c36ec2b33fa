#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "tests/platform/data/DataTest.h"

using namespace Platform;
using namespace DataTesting;

namespace {

// Feeds cut and byte-garbled copies of a real scene and of the files it names to the loader: each load
// either succeeds cleanly or is refused with exactly one error line and nothing of it in the world.
class GarbledDataTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        std::filesystem::copy(
            std::filesystem::path(GATEHOLD_SOURCE_DIR) / "tests/fixtures/data/arena", assets.Path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    std::string Read(const std::string& path) {
        std::ifstream file(assets.Path() / path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Loads with fresh caches, checks the outcome, and clears the way for the next load.
    void LoadAndCheck(const std::string& what) {
        SCOPED_TRACE(what);
        Probe::created = 0;
        bool loaded = LoadScene();
        if (loaded) {
            EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
            EXPECT_EQ(world.LoadedScenes().size(), 2u);
        } else {
            EXPECT_EQ(log.Errors().size(), 1u);
            ExpectNothingLoaded();
        }
        world.LoadNow(-1);  // no such scene: unloads everything, one line
        log.Clear();
    }
    // Every cut point of the file, then `garbles` copies with a few bytes overwritten.
    void Mangle(const std::string& path, int garbles) {
        const std::string original = Read(path);
        for (std::size_t cut = 0; cut < original.size(); ++cut) {
            Write(path, original.substr(0, cut));
            LoadAndCheck(path + " cut at " + std::to_string(cut));
        }
        // Bytes that matter to the syntax, and a few that are not text at all.
        const std::string bytes = "{}[]\":,.-+0123456789eEtrufalsn \\\x01\x7f\xc3\xff";
        std::mt19937 random(1234);
        for (int garble = 0; garble < garbles; ++garble) {
            std::string text = original;
            int count = 1 + static_cast<int>(random() % 3);
            for (int i = 0; i < count; ++i) text[random() % text.size()] = bytes[random() % bytes.size()];
            Write(path, text);
            LoadAndCheck(path + " garble " + std::to_string(garble));
        }
        Write(path, original);
    }
};

TEST_F(GarbledDataTest, TheUntouchedFilesLoad) {
    ASSERT_TRUE(LoadScene());
    EXPECT_EQ(ProbeOf("Managers").tuning->title, "arena");
}

TEST_F(GarbledDataTest, GarbledSceneIsLoadedCleanlyOrRefusedWithOneLine) {
    Mangle("scenes/arena.json", 400);
}
TEST_F(GarbledDataTest, GarbledTemplateIsLoadedCleanlyOrRefusedWithOneLine) {
    Mangle("templates/unit.json", 200);
}
TEST_F(GarbledDataTest, GarbledAssetIsLoadedCleanlyOrRefusedWithOneLine) {
    Mangle("settings/tuning.json", 100);
}
TEST_F(GarbledDataTest, GarbledBuildListIsLoadedCleanlyOrRefusedWithOneLine) {
    Mangle("build.json", 50);
}

}  // namespace
