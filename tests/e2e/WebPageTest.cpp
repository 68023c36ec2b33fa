// The web build in a real browser: headless Chromium loads the page that scripts/web builds (the test
// fixture WebPageBuild runs it first), served on 127.0.0.1 by the test itself, and plays it as a phone's
// browser would.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "app/ButtonPress.h"
#include "app/ReplayFile.h"
#include "platform/core/Clock.h"
#include "platform/haptics/SdlHapticsDevice.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/e2e/GameRun.h"
#include "tests/e2e/GateholdProcess.h"
#include "tests/e2e/WebBrowser.h"
#include "tests/e2e/WebServer.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace Testing {
namespace {

const std::filesystem::path SourceDir = GATEHOLD_SOURCE_DIR;
const std::filesystem::path PageDir = SourceDir / "build" / "web";
// The size of the native window, so that the page lays out the same screen.
constexpr glm::ivec2 PageSize{540, 960};
// The page's menu against the native one, mean difference per colour channel (0 to 255). SwiftShader and
// Mesa's llvmpipe rasterise edges and glyphs a little differently, and round the distance fog and the sky's
// gradient a level apart over most of the screen: about 1.1 is measured. The smallest element of the menu
// (a 230 x 48 pixel switch, some 50 levels off what it stands on) weighs about 1.0 on its own, so a page that
// loses any element, or shifts the layout, still fails.
constexpr double MenuDifferenceBound = 2.0;
const std::regex ResultLine(R"(level (\d+): (\w+) points (\d+) coins (\d+) seconds [0-9.]+)");
// The store notice's text colour (app/StoreNotice), in 0 to 255, and the rows of its strip.
constexpr glm::ivec3 NoticeColour{255, 217, 77};
constexpr glm::ivec2 NoticeStrip{8, 48};
// Resolves once the page has drawn a few more frames.
constexpr const char* AFewFrames = R"(new Promise((resolve) => {
    let frames = 3;
    const next = () => (--frames ? requestAnimationFrame(next) : resolve(true));
    requestAnimationFrame(next);
}))";
// Clicks, pointer and mouse events stopped before the page's own listeners see them: the page gets a
// finger's touch events only, as on a phone whose browser makes no click of a tap.
constexpr const char* TouchEventsOnly = R"(
    for (const type of ["click", "pointerdown", "pointerup", "mousedown", "mouseup"])
        window.addEventListener(type, (event) => event.stopImmediatePropagation(), { capture: true });)";

// An RGBA picture decoded from PNG bytes.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    static Picture Decode(const std::string& png) {
        Picture picture;
        int channels = 0;
        unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                                                      static_cast<int>(png.size()), &picture.width,
                                                      &picture.height, &channels, 4);
        if (pixels) picture.rgba.assign(pixels, pixels + picture.width * picture.height * 4);
        stbi_image_free(pixels);
        return picture;
    }
    // Mean absolute difference of the colour channels (0 to 255) over a box of both (top-left origin).
    double MeanDifference(const Picture& other, glm::ivec2 from, glm::ivec2 to) const {
        double sum = 0;
        for (int y = from.y; y < to.y; ++y) {
            for (int x = from.x; x < to.x; ++x) {
                for (int c = 0; c < 3; ++c) {
                    auto at = static_cast<std::size_t>((y * width + x) * 4 + c);
                    sum += std::abs(int(rgba[at]) - int(other.rgba[at]));
                }
            }
        }
        return sum / (3.0 * (to.x - from.x) * (to.y - from.y));
    }
    double MeanDifference(const Picture& other) const {
        return MeanDifference(other, {0, 0}, {width, height});
    }
};

// `text` as a data: URL in a query's value: every byte but letters and digits escaped, and the escapes
// escaped again for the query.
std::string DataUrl(const std::string& text) {
    std::string url = "data:,";
    for (unsigned char c : text)
        url += std::isalnum(c) ? std::string(1, char(c)) : fmt::format("%25{:02X}", c);
    return url;
}

class WebPageTest : public GameRun {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(PageDir / "gatehold.wasm"))
            << "no page in " << PageDir << ": scripts/web --no-serve";
        server = WebServer::Serve(PageDir, temp.Path());
        ASSERT_TRUE(server);
    }

    void TearDown() override {
        if (browser) {
            EXPECT_EQ(browser->ErrorLines(), std::vector<std::string>{}) << "the page reported errors";
        }
        browser.reset();
        server.reset();
        GameRun::TearDown();
    }

    // A browser on the profile `name` (a new name is a first visit, a name again is the same player).
    void Open(const std::string& name) {
        browser = WebBrowser::Launch(temp.Path() / name, PageSize);
        ASSERT_TRUE(browser);
    }

    // The page with its query, once its first frame is drawn.
    void Load(const std::string& query) { LoadUrl(server->Url("index.html" + query)); }
    void LoadUrl(const std::string& url) {
        ASSERT_TRUE(Visit(url, "dataset.firstFrame")) << "no frame drawn";
    }
    // Opens `url` and waits until the new page's body has `condition` (an expression on it).
    bool Visit(const std::string& url, const std::string& condition) {
        // The page before stays until the new one replaces it: a mark on it tells them apart.
        browser->Evaluate("window.replaced = true");
        linesBefore = browser->ConsoleLines().size();
        browser->Navigate(url);
        return browser->WaitFor("!window.replaced && document.body && document.body." + condition, 60);
    }

    // The page, as far as it has loaded, for a failure's message.
    std::string PageState() { return browser->Evaluate("JSON.stringify(document.body.dataset)").dump(); }

    // The result lines printed since the page was loaded: level, result, points and coins of each.
    std::vector<std::vector<std::string>> ResultsSoFar() {
        std::vector<std::vector<std::string>> results;
        auto& lines = browser->ConsoleLines();
        for (auto line = lines.begin() + static_cast<long>(linesBefore); line != lines.end(); ++line) {
            std::smatch found;
            if (std::regex_match(*line, found, ResultLine))
                results.push_back({found[1], found[2], found[3], found[4]});
        }
        return results;
    }

    // The result lines of an unattended run of `levels` levels, once it has ended and its data is written
    // to IndexedDB.
    std::vector<std::vector<std::string>> PlayedResults(std::size_t levels) {
        EXPECT_TRUE(browser->WaitFor(
            "document.body.dataset.finished === 'true' && document.body.dataset.storage === 'written'", 240))
            << "the autoplayed run did not end: " << PageState();
        auto results = ResultsSoFar();
        std::string last;
        for (auto& line : browser->ConsoleLines())
            if (std::regex_match(line, ResultLine)) last = line;
        EXPECT_EQ(results.size(), levels) << "a line per level; the console said:\n"
                                          << fmt::format("{}", fmt::join(browser->ConsoleLines(), "\n"));
        // The page keeps the last line where a test (or a player) can read it.
        EXPECT_EQ(browser->Evaluate("document.getElementById('gatehold-result').textContent"), last);
        return results;
    }

    // The result lines as printed, once an unattended run (of `levels` levels, or to its --frames) has ended.
    std::vector<std::string> PlayedLines(std::size_t levels) {
        EXPECT_TRUE(browser->WaitFor(
            "document.body.dataset.finished === 'true' && document.body.dataset.storage === 'written'", 240))
            << "the unattended run did not end: " << PageState();
        std::vector<std::string> results;
        auto& lines = browser->ConsoleLines();
        for (auto line = lines.begin() + static_cast<long>(linesBefore); line != lines.end(); ++line) {
            if (std::regex_match(*line, ResultLine)) results.push_back(*line);
        }
        EXPECT_EQ(results.size(), levels) << fmt::format("{}", fmt::join(lines, "\n"));
        return results;
    }

    // The native game's run with `arguments` on the real assets and a new player's folder `name`.
    GateholdProcess Native(const std::string& name, const std::string& arguments) {
        auto run = GateholdProcess::Run(fmt::format("{} --assets '{}' --data-dir '{}'", arguments,
                                                    AssetsFolder().string(), (temp.Path() / name).string()));
        EXPECT_EQ(run.exitCode, 0) << run.out;
        return run;
    }

    // The preference store as the page left it in IndexedDB, opened with the native store: the value of
    // `key`.
    int StoredPreference(const std::string& key) {
        auto base64 = browser->Evaluate(R"(new Promise((resolve, reject) => {
            const open = indexedDB.open("/data");
            open.onerror = () => reject(String(open.error));
            open.onsuccess = () => {
                const read = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").get("/data/preferences.db");
                read.onerror = () => reject(String(read.error));
                read.onsuccess = () => {
                    if (!read.result) return resolve("");
                    let text = "";
                    for (const byte of read.result.contents) text += String.fromCharCode(byte);
                    resolve(btoa(text));
                };
            };
        }))");
        EXPECT_TRUE(base64.is_string() && !base64.get<std::string>().empty())
            << "no preference store in IndexedDB";
        auto folder = temp.Path() / "stored";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "preferences.db", std::ios::binary | std::ios::trunc)
            << DecodeBase64(base64.is_string() ? base64.get<std::string>() : "");
        EXPECT_TRUE(Platform::PreferenceStore::Open(folder));
        int value = Platform::PreferenceStore::GetInt(key, -1);
        Platform::PreferenceStore::Close();
        return value;
    }

    // The line the page shows over the game (why it stopped, what it waits for); empty while hidden.
    std::string PageMessage() {
        auto line = browser->Evaluate(
            "(() => { const m = document.getElementById('gatehold-message'); return m.hidden ? '' : "
            "m.textContent; })()");
        return line.is_string() ? line.get<std::string>() : std::string();
    }

    // Columns of the screen that the store notice's colour crosses in its strip at the top, where its
    // line runs across most of the width (the heads-up panels' yellow coin crosses a few dozen).
    int NoticeColumns() {
        auto picture = Picture::Decode(browser->Screenshot());
        int columns = 0;
        for (int x = 0; x < picture.width; ++x) {
            bool crossed = false;
            for (int y = NoticeStrip.x; y < std::min(picture.height, NoticeStrip.y) && !crossed; ++y) {
                auto at = static_cast<std::size_t>((y * picture.width + x) * 4);
                glm::ivec3 colour(picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]);
                crossed = glm::all(glm::lessThan(glm::abs(colour - NoticeColour), glm::ivec3(40)));
            }
            columns += crossed;
        }
        return columns;
    }

    std::unique_ptr<WebServer> server;
    std::unique_ptr<WebBrowser> browser;
    std::size_t linesBefore = 0;
};

TEST_F(WebPageTest, AutoplayedLevelsPrintTheirResultsAndAReloadPlaysOnFromWhatWasStored) {
    Open("player");
    // The browser's vibration interface, recording what the game asks of it.
    browser->AddStartScript(
        "window.vibrations = []; navigator.vibrate = (ms) => window.vibrations.push(ms) > 0;");
    // A new player's first two levels, won by the bot as natively: the second is played from the stored
    // level. The page vibrates only once the player has touched it (a phone's browser refuses it before).
    Load("?autoplay&levels=2&seed=1");
    EXPECT_EQ(browser->Evaluate("window.vibrations.length"), 0);
    browser->Activate();
    auto first = PlayedResults(2);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0][0], "0");
    EXPECT_EQ(first[1][0], "1");
    for (auto& result : first) EXPECT_EQ(result[1], "LevelCompleted");
    int coins = std::stoi(first[0][3]) + std::stoi(first[1][3]);
    EXPECT_GT(coins, 0);
    // Each level won is stored as it ends: the next one is level 2.
    EXPECT_EQ(StoredPreference("LEVEL"), 2);
    EXPECT_EQ(StoredPreference("COINS"), coins);
    // The game's vibrations reached the browser's interface ("HAPTICS_ENABLED" is on when absent).
    auto vibrations = browser->Evaluate("window.vibrations");
    ASSERT_TRUE(vibrations.is_array());
    EXPECT_FALSE(vibrations.empty());
    int heavy = static_cast<int>(std::lround(
        Platform::SdlHapticsDevice::PresetPulse(Platform::HapticPreset::HeavyImpact).seconds * 1000));
    int light = static_cast<int>(std::lround(
        Platform::SdlHapticsDevice::PresetPulse(Platform::HapticPreset::LightImpact).seconds * 1000));
    // A gate kill shakes with the heavy impact; a tap on the gate ticks with the light one.
    EXPECT_NE(std::find(vibrations.begin(), vibrations.end(), heavy), vibrations.end());
    for (auto& milliseconds : vibrations)
        EXPECT_TRUE(milliseconds == heavy || milliseconds == light) << milliseconds;

    // A reload of the tab: the game reads the stored level back and adds to the stored coins.
    Load("?autoplay&levels=1&seed=1");
    auto second = PlayedResults(1);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0][0], "2");
    EXPECT_EQ(StoredPreference("COINS"), coins + std::stoi(second[0][3]));
}

TEST_F(WebPageTest, TheSameSeedPlaysTheSameMatchesAsNativelyAndThePagesReplayPlaysThemThere) {
    // The bot's first five levels of seed 1, byte for byte the native game's lines.
    auto native = Native("native", "--headless --autoplay --levels 5 --seed 1");
    ASSERT_EQ(native.results.size(), 5u) << native.out;
    Open("same");
    Load("?autoplay&levels=5&seed=1");
    EXPECT_EQ(PlayedLines(5), native.results);

    // The page recorded the run: played natively, it ends the same.
    auto recorded = browser->Evaluate("FS.readFile('/run/last.gatehold-replay', {encoding: 'utf8'})");
    ASSERT_TRUE(recorded.is_string());
    auto replay = temp.Path() / "page.gatehold-replay";
    std::ofstream(replay) << recorded.get<std::string>();
    EXPECT_EQ(Native("replayed", fmt::format("--headless --replay '{}'", replay.string())).results,
              native.results);
}

TEST_F(WebPageTest, AScriptedMatchWithTapsEndsAsItDoesNatively) {
    // The bot's taps of the first level, written as a script: the start button, then the gate.
    auto recording = temp.Path() / "bot.gatehold-replay";
    Native("bot", fmt::format("--headless --autoplay --seed 3 --record '{}'", recording.string()));
    std::string error;
    auto bot = ReplayFile::Load(recording, error);
    ASSERT_TRUE(bot) << error;
    std::string script;
    for (const auto& input : bot->inputs) {
        // A step's inputs come before it; a script's frame counts from 1.
        if (input.event.kind == Platform::InputEvent::Kind::Press)
            script +=
                fmt::format("frame {} tap {} {}\n", input.step + 1, input.event.point.x, input.event.point.y);
    }
    auto scriptFile = temp.Path() / "taps.script";
    std::ofstream(scriptFile) << script;
    // Offscreen, natively: nobody presses start but the script, as in the page.
    auto native = Native("native", fmt::format("--offscreen --seed 3 --script '{}'", scriptFile.string()));
    ASSERT_EQ(native.results.size(), 1u) << native.out;
    ASSERT_TRUE(native.results[0].starts_with("level 0: LevelCompleted")) << native.results[0];

    // The page fetches the script from its address (here a data: URL); it ends at a frame limit.
    Open("scripted");
    Load(fmt::format("?seed=3&frames={}&script={}", bot->steps + 120, DataUrl(script)));
    EXPECT_EQ(PlayedLines(1), native.results);

    // The page's own recording of it, played back in the page from its address.
    auto recorded = browser->Evaluate("FS.readFile('/run/last.gatehold-replay', {encoding: 'utf8'})");
    ASSERT_TRUE(recorded.is_string());
    Open("replayed");
    Load("?replay=" + DataUrl(recorded.get<std::string>()));
    EXPECT_EQ(PlayedLines(1), native.results);
}

TEST_F(WebPageTest, TheMenuLooksAsItDoesNatively) {
    // The native game's menu, drawn offscreen in a window of the page's size.
    auto nativeShot = temp.Path() / "native-menu.png";
    std::string command = std::string(GATEHOLD_BINARY) + " --offscreen --frames 60 --assets " +
                          AssetsFolder().string() + " --data-dir " + (temp.Path() / "native").string() +
                          " --screenshot " + nativeShot.string() + " > " +
                          (temp.Path() / "native.log").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto native =
        Picture::Decode((std::stringstream() << std::ifstream(nativeShot, std::ios::binary).rdbuf()).str());

    Open("menu");
    Load("");
    ASSERT_EQ(glm::ivec2(native.width, native.height), PageSize);
    // The menu fades in from black, later on a loaded machine: it is compared until it has (a page that
    // lost an element never comes close).
    double difference = 255;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         difference >= MenuDifferenceBound && std::chrono::steady_clock::now() < until;) {
        auto page = Picture::Decode(browser->Screenshot());
        ASSERT_EQ(glm::ivec2(page.width, page.height), PageSize);
        difference = page.MeanDifference(native);
    }
    EXPECT_LT(difference, MenuDifferenceBound);
}

TEST_F(WebPageTest, TheHeadsUpPanelsKeepClearOfANotch) {
    // The first row from the top, in the middle column, that is darker than the sky: the level panel's edge.
    auto panelTop = [](const Picture& picture) {
        for (int y = 0; y < picture.height / 4; ++y) {
            auto at = static_cast<std::size_t>((y * picture.width + picture.width / 2) * 4);
            if (picture.rgba[at] + picture.rgba[at + 1] + picture.rgba[at + 2] < 3 * 80) return y;
        }
        return -1;
    };
    // The menu fades in from black: its panels are measured once it has.
    auto settled = [] { std::this_thread::sleep_for(std::chrono::seconds(1)); };
    Open("plain");
    Load("");
    settled();
    int plain = panelTop(Picture::Decode(browser->Screenshot()));
    ASSERT_GE(plain, 0);

    // A phone whose notch takes the top 50 CSS pixels.
    Open("notch");
    browser->SetSafeAreaTop(50);
    Load("");
    settled();
    EXPECT_GE(panelTop(Picture::Decode(browser->Screenshot())), plain + 50);
}

TEST_F(WebPageTest, ATapOnTheCanvasAtTheGatesPointSwitchesTheGate) {
    // Where and when a player taps, from the same game natively on a screen of the page's size: the play
    // button on the menu, then the gate once the first level's hint holds the game (time scale 0) for the
    // first enemy, so many steps after the press.
    Start(Options());
    std::optional<glm::vec2> play;
    ASSERT_TRUE(FramesUntil(
        [&] { return (play = ButtonPress::ButtonPoint(ButtonPress::StartLevel)).has_value(); }, 10));
    int steps = 0;
    ASSERT_TRUE(FramesUntil([&] { return ++steps && Platform::Clock::TimeScale() == 0; }));
    auto gate = gates->TapPoint(0);
    ASSERT_TRUE(gate);
    Stop();
    // The pointer counts from the bottom; the page from the top.
    auto onPage = [](glm::vec2 point) { return glm::ivec2(point.x, PageSize.y - point.y); };
    glm::ivec2 gateOnPage = onPage(*gate);
    // How much the pixels between two corners change in half a second.
    auto motion = [&](glm::ivec2 from, glm::ivec2 to) {
        auto before = Picture::Decode(browser->Screenshot());
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return Picture::Decode(browser->Screenshot()).MeanDifference(before, from, to);
    };
    // The left door's sweep beside the gate's middle, where the hint's arrow bounces.
    glm::ivec2 doorsFrom = gateOnPage + glm::ivec2(-95, -40), doorsTo = gateOnPage + glm::ivec2(-50, 40);
    auto doors = [&] { return motion(doorsFrom, doorsTo); };

    Open("gate");
    Load("?seed=1");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    browser->Click(onPage(*play));
    // The hint holds the game (time scale 0), which the page tells its tests.
    ASSERT_TRUE(browser->WaitFor("document.body.dataset.timeScale === '0'", steps / 60.0 + 30))
        << "the first level's hint did not hold the game";
    // A mouse press on the grass far from the gate does nothing: the game stays held, the doors stay still.
    browser->Click(gateOnPage + glm::ivec2(0, 250));
    EXPECT_EQ(doors(), 0);
    EXPECT_EQ(browser->Evaluate("document.body.dataset.timeScale"), "0");
    // A finger's tap on the gate switches it: the hint lets the game go on, and the doors swing away from
    // where they stood. A loaded machine may draw the swing late, so it is given a few seconds to show.
    auto held = Picture::Decode(browser->Screenshot());
    browser->Touch(gateOnPage);
    EXPECT_TRUE(browser->WaitFor("document.body.dataset.timeScale === '1'", 10));
    double swing = 0;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         swing <= 1.0 && std::chrono::steady_clock::now() < until;) {
        swing = Picture::Decode(browser->Screenshot()).MeanDifference(held, doorsFrom, doorsTo);
    }
    EXPECT_GT(swing, 1.0);
}

// How the network fails after a first visit: gone, answering with an error page, with a sign-in page for
// every address, or taking requests and never answering.
enum class Network { Offline, ErrorPage, SignInPage, NoAnswer };

class WebNetworkTest : public WebPageTest, public testing::WithParamInterface<Network> {};

TEST_P(WebNetworkTest, AfterItsFirstVisitTheGameStartsFromItsKeptCopyWhateverTheNetworkDoes) {
    Open("network");
    Load("");
    // The service worker has kept the files once it controls the page.
    ASSERT_TRUE(browser->WaitFor("navigator.serviceWorker.controller", 30));
    auto url = server->Url("index.html?seed=1");
    switch (GetParam()) {
        case Network::Offline:
            server.reset();
            break;
        case Network::ErrorPage:
            server->Set(WebServer::Answer::Error);
            break;
        case Network::SignInPage:
            server->Set(WebServer::Answer::Login);
            break;
        case Network::NoAnswer:
            server->Set(WebServer::Answer::Silent);
            break;
    }
    // Drawn from the kept files: a page that asked the network first would show its answer, or wait for
    // one that never comes.
    LoadUrl(url);
    EXPECT_EQ(browser->Evaluate("Boolean(navigator.serviceWorker.controller)"), true);
    EXPECT_EQ(browser->Evaluate("document.getElementById('canvas').width"), PageSize.x);
}

std::string NetworkName(const testing::TestParamInfo<Network>& info) {
    const char* names[] = {"Offline", "ErrorPage", "SignInPage", "NoAnswer"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Networks, WebNetworkTest,
                         testing::Values(Network::Offline, Network::ErrorPage, Network::SignInPage,
                                         Network::NoAnswer),
                         NetworkName);

TEST_F(WebPageTest, ANewVersionServedIsKeptInTheBackgroundAndRunsOnTheNextVisit) {
    // A folder of the page's own, to publish a new build of it in.
    auto folder = temp.Path() / "site";
    std::filesystem::copy(PageDir, folder, std::filesystem::copy_options::recursive);
    server = WebServer::Serve(folder, temp.Path());
    ASSERT_TRUE(server);
    Open("update");
    Load("");
    ASSERT_TRUE(browser->WaitFor("navigator.serviceWorker.controller", 30));
    auto read = [](const std::filesystem::path& file) {
        return (std::stringstream() << std::ifstream(file, std::ios::binary).rdbuf()).str();
    };
    // The new build: its page says so, and its worker has another version, as each build's has.
    auto page = read(folder / "index.html");
    std::ofstream(folder / "index.html", std::ios::trunc)
        << std::regex_replace(page, std::regex("<html "), "<html data-build=\"new\" ");
    auto worker = read(folder / "service-worker.js");
    auto newWorker = std::regex_replace(worker, std::regex(R"(const version = "[^"]*")"),
                                        R"(const version = "new-build")");
    ASSERT_NE(newWorker, worker);
    std::ofstream(folder / "service-worker.js", std::ios::trunc) << newWorker;

    // The next visit starts at once from the kept copy, while the new version is fetched behind it ...
    LoadUrl(server->Url("index.html"));
    EXPECT_EQ(browser->Evaluate("document.documentElement.dataset.build"), nullptr);
    // Kept, and taken over: the old copy goes while the new worker activates, before it answers visits.
    EXPECT_TRUE(
        browser->WaitFor("caches.keys().then((names) => names.join() === 'gatehold-new-build' &&"
                         " navigator.serviceWorker.getRegistration().then((r) =>"
                         " !!r && !r.installing && !r.waiting && r.active.state === 'activated'))",
                         60))
        << browser->Evaluate("caches.keys()");
    // ... and the visit after runs the new version, whole.
    LoadUrl(server->Url("index.html"));
    EXPECT_EQ(browser->Evaluate("document.documentElement.dataset.build"), "new");
}

TEST_F(WebPageTest, SoundResumesAtTheFirstTouchAfterEverySuspension) {
    Open("sound");
    browser->AddStartScript(TouchEventsOnly);
    // The bot's play makes sounds before any touch: the sound opens without the player's gesture, and its
    // output starts once the browser lets it run, at the first touch.
    Load("?autoplay&seed=1&levels=3");
    ASSERT_TRUE(browser->WaitFor("Module.gateholdAudio.context", 60)) << "no sound was opened";
    ASSERT_EQ(browser->Evaluate("Module.gateholdAudio.context.state"), "suspended");
    EXPECT_EQ(browser->Evaluate("Module.gateholdAudio.output"), "");
    browser->Touch({PageSize.x / 2.0f, PageSize.y * 0.85f});
    ASSERT_TRUE(browser->WaitFor("Module.gateholdAudio.output", 10)) << "no output after the first touch";
    // Off the page's thread, in an audio worklet.
    EXPECT_EQ(browser->Evaluate("Module.gateholdAudio.output"), "worklet");
    // Twice: suspended as a phone does for a call, then a finger's tap.
    for (int suspension = 0; suspension < 2; ++suspension) {
        SCOPED_TRACE(suspension);
        browser->Evaluate("Module.gateholdAudio.context.suspend()");
        ASSERT_EQ(browser->Evaluate("Module.gateholdAudio.context.state"), "suspended");
        auto played = browser->Evaluate("Module.gateholdAudio.chunksPlayed");
        // On the grass, clear of the gate and the buttons.
        browser->Touch({PageSize.x / 2.0f, PageSize.y * 0.85f});
        EXPECT_TRUE(browser->WaitFor("Module.gateholdAudio.context.state === 'running'", 10));
        EXPECT_TRUE(browser->WaitFor("Module.gateholdAudio.chunksPlayed > " + played.dump(), 10))
            << "the worklet plays no more";
    }
    // What it played was the game's mix, not silence.
    EXPECT_TRUE(browser->WaitFor("Module.gateholdAudio.loudest > 0.01", 60));
}

TEST_F(WebPageTest, WhereTheBrowserHasNoAudioWorkletTheSoundIsMixedOnThePagesThread) {
    Open("no-worklet");
    browser->AddStartScript("delete window.AudioWorkletNode;");
    Load("?autoplay&seed=1&levels=3");
    ASSERT_TRUE(browser->WaitFor("Module.gateholdAudio.context", 60)) << "no sound was opened";
    browser->Touch({PageSize.x / 2.0f, PageSize.y * 0.85f});
    EXPECT_TRUE(browser->WaitFor("Module.gateholdAudio.context.state === 'running'", 10));
    ASSERT_TRUE(browser->WaitFor("Module.gateholdAudio.output", 10)) << "no output after the first touch";
    EXPECT_EQ(browser->Evaluate("Module.gateholdAudio.output"), "script-processor");
    EXPECT_TRUE(browser->WaitFor("Module.gateholdAudio.loudest > 0.01", 60));
}

// The level won is in IndexedDB as soon as the page has written it, with nothing more from the page: a
// phone that ends the browser right then loses nothing.
TEST_F(WebPageTest, AWinIsKeptWhenTheBrowserIsEndedRightAfterIt) {
    Open("closed");
    Load("?autoplay&levels=2&seed=1");
    ASSERT_TRUE(browser->WaitFor("document.getElementById('gatehold-result').textContent", 240))
        << PageState();
    auto won = ResultsSoFar();
    ASSERT_EQ(won.size(), 1u);
    ASSERT_EQ(won[0][1], "LevelCompleted");
    // The win was stored as the level ended, in the frame that printed its line: once that write is
    // through, the browser is ended.
    ASSERT_TRUE(browser->WaitFor("document.body.dataset.storage === 'written'", 10)) << PageState();
    browser->Kill();
    browser.reset();

    Open("closed");
    Load("");
    EXPECT_EQ(StoredPreference("COINS"), std::stoi(won[0][3]));
    EXPECT_EQ(StoredPreference("LEVEL"), 1);
}

// A write that IndexedDB never answers: the page notices within seconds, the game says that progress is
// not being saved, and once writes land again the write held back lands with every later one.
TEST_F(WebPageTest, AStorageWriteNeverAnsweredIsShownAndRetriedUntilItLands) {
    Open("unanswered");
    Load("?autoplay&levels=2&seed=1");
    // IndexedDB stops answering the page's writes.
    browser->Evaluate(R"(window.answering = FS.syncfs; FS.syncfs = (populate, done) => {
        window.unanswered = (window.unanswered || 0) + 1;
    })");
    ASSERT_TRUE(browser->WaitFor("document.body.dataset.storage === 'failing'", 240)) << PageState();
    EXPECT_TRUE(browser->WaitFor("window.unanswered >= 2", 30)) << "the write is not tried again";
    // The game shows it as a store that takes no writes: a line across the top.
    int shown = NoticeColumns();
    auto errors = browser->TakeErrorLines();
    ASSERT_EQ(errors.size(), 1u) << fmt::format("{}", fmt::join(errors, "\n"));
    EXPECT_EQ(errors[0], "Storage: cannot write /data to IndexedDB (no answer within 3 s): trying again");

    // IndexedDB answers again: the next retry lands, and the line goes.
    browser->Evaluate("FS.syncfs = window.answering");
    ASSERT_TRUE(browser->WaitFor("!Module.gateholdStorage.failing", 30)) << PageState();
    browser->Evaluate(AFewFrames);
    EXPECT_GT(shown, NoticeColumns() + 80);
    auto results = PlayedResults(2);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(StoredPreference("COINS"), std::stoi(results[0][3]) + std::stoi(results[1][3]));
}

// The player clears the site's data while the game runs: IndexedDB's store and the page's connection to
// it are gone, and the writes after it still land, in a new one.
TEST_F(WebPageTest, WritesLandAfterTheSitesStorageIsClearedUnderThePage) {
    Open("cleared");
    Load("?autoplay&levels=2&seed=1");
    ASSERT_TRUE(browser->WaitFor("document.getElementById('gatehold-result').textContent", 240))
        << PageState();
    ASSERT_TRUE(browser->WaitFor("document.body.dataset.storage === 'written'", 10)) << PageState();
    browser->ClearIndexedDb(server->Url("").substr(0, server->Url("").size() - 1));
    auto results = PlayedResults(2);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(StoredPreference("COINS"), std::stoi(results[0][3]) + std::stoi(results[1][3]));
    // A write that failed on the dead connection says so once.
    for (auto& error : browser->TakeErrorLines()) EXPECT_THAT(error, testing::StartsWith("Storage: "));
}

TEST_F(WebPageTest, ABadValueInTheAddressStopsThePageWithOneLineInAPagesWords) {
    struct Case {
        std::string query;
        std::string line;
    };
    const Case cases[] = {
        {"?levels=0", "levels: expected a whole number from 1 to 2147483647, not '0'"},
        {"?levels", "levels: a value is needed"},
        {"?scene=../../../etc/passwd",
         "scene: expected a whole number from 0 to 2147483647, not '../../../etc/passwd'"},
        {"?seed=1&seconds=forever", "seconds: expected seconds from 0.001 to 604800, not 'forever'"},
        {"?autoplay=maybe", "autoplay: 'maybe' is not a value it takes"},
        // A value the parser takes that the game cannot start with.
        {"?scene=99", "build.json: no scene at build index 99"},
    };
    Open("query");
    for (auto& bad : cases) {
        SCOPED_TRACE(bad.query);
        EXPECT_TRUE(Visit(server->Url("index.html" + bad.query), "dataset.finished === 'stopped'"))
            << PageState();
        EXPECT_EQ(PageMessage(), bad.line);
        EXPECT_EQ(browser->TakeErrorLines(), std::vector<std::string>{bad.line});
    }
}

TEST_F(WebPageTest, AutoplayZeroIsOffAndOnlyAToolsPageShowsTheResultLine) {
    struct Case {
        std::string query;
        bool tools;
        bool played;  // the bot pressed PLAY within the run's 5 s of game time
    };
    const Case cases[] = {
        {"", false, false},
        {"?autoplay=0", false, false},
        {"?autoplay=0&seconds=5", true, false},
        {"?autoplay&seconds=5", true, true},
    };
    Open("tools");
    for (auto& page : cases) {
        SCOPED_TRACE(page.query);
        Load(page.query);
        EXPECT_EQ(browser->Evaluate("!document.getElementById('gatehold-result').hidden"), page.tools);
        if (!page.tools) continue;
        EXPECT_TRUE(browser->WaitFor("document.body.dataset.finished === 'true'", 60)) << PageState();
        auto& lines = browser->ConsoleLines();
        bool played = std::find(lines.begin() + static_cast<long>(linesBefore), lines.end(),
                                "GameManager - New Game State: Game") != lines.end();
        EXPECT_EQ(played, page.played);
    }
}

TEST_F(WebPageTest, SidewaysThePageAsksToTurnThePhoneAndTheGameWaitsUntilItIsUpright) {
    Open("sideways");
    Load("?autoplay&levels=1&seed=1");
    ASSERT_TRUE(browser->WaitFor("Module.gateholdAudio.context", 60)) << "no sound was opened";
    auto sign = "getComputedStyle(document.getElementById('turn-upright')).display !== 'none'";
    EXPECT_EQ(browser->Evaluate(sign), false);
    browser->Resize({PageSize.y, PageSize.x});
    EXPECT_TRUE(browser->WaitFor(sign, 10));
    // The game is in the background behind it: its sound is held.
    EXPECT_TRUE(browser->WaitFor("Module.gateholdAudio.paused", 10));
    EXPECT_TRUE(ResultsSoFar().empty());
    browser->Resize(PageSize);
    EXPECT_TRUE(browser->WaitFor(std::string("!(") + sign + ")", 10));
    EXPECT_TRUE(browser->WaitFor("!Module.gateholdAudio.paused", 10));
    auto results = PlayedResults(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0][1], "LevelCompleted");
}

TEST_F(WebPageTest, ASecondTabSaysTheGameIsOpenElsewhereAndStartsOnlyOnceTheFirstIsClosed) {
    Open("tabs");
    Load("?seed=1");
    int second = browser->OpenTab();
    ASSERT_GE(second, 0);
    ASSERT_TRUE(Visit(server->Url("index.html?seed=1"), "dataset.finished === 'elsewhere'")) << PageState();
    EXPECT_EQ(PageMessage(),
              "Gatehold is open in another tab: play it there, or close that tab to play here");
    // It has neither read nor written the data folder, and runs nothing.
    EXPECT_EQ(browser->Evaluate("[document.body.dataset.storage, document.body.dataset.firstFrame]"),
              nlohmann::json::array({nullptr, nullptr}));

    browser->CloseTab(0);
    ASSERT_TRUE(browser->WaitFor("document.body.dataset.firstFrame", 60)) << PageState();
    EXPECT_EQ(PageMessage(), "");
}

}  // namespace
}  // namespace Testing
