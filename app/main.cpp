// clasprig: the game. See the README for the command line and the automation driver.
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/LastResort.h"
#include "app/RunModes.h"
#include "app/StopSignal.h"

namespace {

int RunGame(int argc, char** argv) {
    app::ParsedCommandLine parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    app::StartedSession started = app::StartSession(std::move(*parsed.options));
    if (!started.session) return started.exitCode;
    const int exitCode = app::RunChosenMode(*started.session, app::StopRequested());
    started.session.reset();  // the game shuts down and saves before the process says how it ended
    return app::StoppedExitCode() != 0 ? app::StoppedExitCode() : exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    app::StopOnSignals();
    return app::RunGuarded([&] { return RunGame(argc, argv); });
}
