// clasprig: the game. See the README for the command line and the automation driver.
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/LastResort.h"
#include "app/RunModes.h"

namespace {

int RunGame(int argc, char** argv) {
    app::ParsedCommandLine parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    app::StartedSession started = app::StartSession(std::move(*parsed.options));
    if (!started.session) return started.exitCode;
    return app::RunChosenMode(*started.session);
}

}  // namespace

int main(int argc, char** argv) {
    return app::RunGuarded([&] { return RunGame(argc, argv); });
}
