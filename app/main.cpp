// gatehold: parse the options, start the engine on the assets, run the frames, report the matches, shut down.
#include "app/AnalyticsReport.h"
#include "app/Application.h"
#include "app/BalanceReport.h"
#include "app/CheckCommand.h"
#include "app/CommandLine.h"
#include "app/FrameLoop.h"

int main(int argc, char** argv) {
    if (AnalyticsReport::IsCommand(argc, argv)) return AnalyticsReport::Run(argc, argv);
    if (BalanceReport::IsCommand(argc, argv)) return BalanceReport::Run(argc, argv);
    if (CheckCommand::IsCommand(argc, argv)) return CheckCommand::Run(argc, argv);

    int exitCode = 0;
    auto options = CommandLine::Parse(argc, argv, exitCode);
    if (!options) return FrameLoop::Stop(exitCode);

    auto application = std::make_unique<Application>(*options);
    if (!application->Start()) return FrameLoop::Stop(CommandLine::BadInputExitCode);
    return FrameLoop::Run(std::move(application));
}
