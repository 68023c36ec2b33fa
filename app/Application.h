#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/WindowMode.h"
#include "platform/core/World.h"

// One run of the game: start-up from the options, the frame loop at a fixed step, shut-down.
class Application {
public:
    explicit Application(CommandLine options) : _options(std::move(options)) {}

    // Opens the log, the data folder and the assets, and loads scene 0. False after one error line.
    bool Start();
    // Whether another frame is due (--frames and --seconds stop the run).
    bool Running() const;
    void Frame();
    // Makes what was stored durable and closes the world.
    void Shutdown();

private:
    bool OpenDataFolder();
    bool OpenAssets();

    CommandLine _options;
    std::unique_ptr<Platform::World> _world;
    std::unique_ptr<WindowMode> _window;  // none when headless
    std::optional<std::int64_t> _frameLimit;
    std::int64_t _frameCount = 0;
};
