/*
 * Finds levels that get stuck by playing each one with the bot and with a player who never taps,
 * under a limit of game time worked out from that level's own numbers. The settings and level
 * definitions are loaded to fill the plan, BalanceRuns plays it, and only the rows with a run cut
 * short matter afterwards: winning and losing both count as an end.
 */
#include "app/CheckCommand.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <thread>

#include "app/BalanceRuns.h"
#include "app/Campaign.h"
#include "app/CommandLine.h"
#include "app/Modules.h"
#include "app/ToolCommand.h"
#include "game/match/GameSettings.h"
#include "game/match/LevelDefinition.h"
#include "platform/data/AssetLibrary.h"

namespace {

// Spawn points to castle, and formation to the boss, are some 90 units in the campaign's scenes.
constexpr double FieldLength = 250;
// Menus, hints and the bot's reflexes.
constexpr double Slack = 60;
// A level that needs longer than this is stuck whatever its numbers say.
constexpr double LongestBound = 1800;
// Below this a speed is taken as this: the bound stays finite for soldiers that stand.
constexpr double SlowestSpeed = 0.01;

}  // namespace

// Adds the phases up as if they followed one another: all soldiers spawning at the longer
// interval, one walk across the field, and the last fight. With 50 soldiers at 0.5 seconds, speeds
// of 5 and 10, and 4 hits a second apart, that is 25 + 50 + 25 + 4 = 104, so the bound is 60 + 2 *
// 104 = 268 seconds.
double CheckCommand::Bound(const LevelDefinition& level, const GameSettings& settings) {
    double soldiers = static_cast<double>(level.AlliesCount) + level.EnemiesCount;
    double spawning = soldiers * std::max(level.SpawnIntervalMin, level.SpawnIntervalMax);
    double crossing = FieldLength / std::max<double>(level.SoldierSpeed, SlowestSpeed);
    double charge = FieldLength / std::max<double>(settings.FinalFightSoldierSpeed, SlowestSpeed);
    // One ally alone striking the boss down, hit by hit.
    double hits = settings.FinalFightSoldierSuicideAttack
                      ? 1
                      : std::ceil(level.EnemyBossHP /
                                  std::max(1.0, double(settings.FinalFightSoldierMeleeAttackDamage)));
    // Hits are whole blows: 100 HP at 30 damage takes 4. Damage below 1 counts as 1, which also
    // rules out a division by zero.
    double fight = charge + hits * settings.FinalFightSoldierMeleeAttackInterval;
    // For soldiers that stand, the crossing alone comes to 250 / 0.01 = 25000 seconds, and the cap
    // brings that down to 1800.
    return std::min(LongestBound, Slack + 2 * (spawning + crossing + fight));
}

bool CheckCommand::IsCommand(int argc, char** argv) {
    return argc > 1 && std::string_view(argv[1]) == "check";
}

int CheckCommand::Run(int argc, char** argv) {
    std::string assets = "assets";
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    CLI::App app{"Plays every level with the bot and with an idle player and reports any that never ends."};
    app.name("gatehold check");
    app.add_option("--assets", assets, "The assets folder")
        ->capture_default_str()
        ->check(CLI::ExistingDirectory);
    app.add_option("--jobs", jobs, "Runs at a time (default: one per core)")->check(CLI::Range(1, 1024));
    if (auto exit = ToolCommand::Parse(app, "check", argc, argv)) return *exit;

    std::string error;
    auto campaign = Campaign::Read(assets, error);
    if (!campaign) return ToolCommand::Refuse("check", error);
    std::error_code noBinary;
    BalanceRuns::Plan plan;
    plan.binary = std::filesystem::read_symlink("/proc/self/exe", noBinary);
    plan.assets = std::filesystem::absolute(assets).string();
    // The plan's seeds keep their defaults, so each row stands for a single run with seed 1.
    plan.players = {"bot", "idle"};
    plan.jobs = jobs;
    if (noBinary) return ToolCommand::Refuse("check", "cannot find this executable: " + noBinary.message());
    // The settings name templates, whose components must be known to be read.
    RegisterModules();
    Platform::AssetLibrary library(assets);
    auto settings = library.Load<GameSettings>(campaign->settings, error);
    if (!settings) return ToolCommand::Refuse("check", error);
    // Bounds are stored under the level's index, which the rows carry back for the message below.
    // Loading every definition first means that one that cannot be read stops the check before any
    // run starts.
    for (int level = 0; level < static_cast<int>(campaign->levels.size()); ++level) {
        auto definition = library.Load<LevelDefinition>(campaign->levels[level], error);
        if (!definition) return ToolCommand::Refuse("check", error);
        plan.levels.push_back(level);
        plan.seconds[level] = Bound(*definition, *settings);
    }
    auto rows = BalanceRuns::Play(plan, error);
    if (!rows) return ToolCommand::Refuse("check", error);
    int stuck = 0;
    for (const auto& row : *rows) {
        if (row.cutShort == 0) continue;
        // Counts rows, not levels: a level that stalls both players prints two lines.
        ++stuck;
        std::cout << fmt::format(
            "level {}: neither won nor lost within {:.0f} seconds of play by the {} player\n", row.level,
            plan.seconds[row.level], row.player);
    }
    if (stuck > 0) return CommandLine::NoResultExitCode;
    std::cout << fmt::format("every level of {} ends, with the bot and with an idle player\n", assets);
    return 0;
}
