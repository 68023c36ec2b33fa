// gatehold: parse the options, start the engine on the assets, run the frames, shut down.
#include "app/Application.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = CommandLine::Parse(argc, argv, exitCode);
    if (!options) return exitCode;

    Application application(std::move(*options));
    if (!application.Start()) return CommandLine::BadInputExitCode;

    while (application.Running()) application.Frame();

    application.Shutdown();
    return 0;
}
