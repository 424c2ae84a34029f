/*
 * Turns argv into a LaunchOptions or an exit code. Most options write straight into one local
 * LaunchOptions, and the attached validators refuse a bad value during the parse, so the options
 * handed back have passed their checks. The seed goes through a variable of its own, because a
 * seed that was not given must stay distinguishable from one that was.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>

namespace app {
namespace {

// A range check alone lets "nan" through: every comparison with it is false.
const CLI::Validator FiniteNumber(
    [](const std::string& text) {
        char* end = nullptr;
        double value = std::strtod(text.c_str(), &end);
        // The whole text must be a number: "0.5x" stops at the x and is refused, "1e999" overflows
        // to infinity and is refused. Empty text needs its own test, since there end equals the
        // end of the text as well.
        bool finite = !text.empty() && end == text.c_str() + text.size() && std::isfinite(value);
        return finite ? std::string() : "Value " + text + " is not a finite number";
    },
    "FINITE");

// An empty path would otherwise quietly mean "the default store".
const CLI::Validator NonEmptyPath(
    [](const std::string& text) { return text.empty() ? std::string("The path is empty") : std::string(); },
    "PATH");

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
    CLI::App cli{"Clasprig: a first-person horror adventure"};
    LaunchOptions o;
    std::uint64_t seed = 0;
    cli.add_flag("--headless", o.headless, "no window, no audio device");
    cli.add_flag("--mute", o.mute, "a window without sound");
    cli.add_option("--prefs", o.prefs, "the preference store file")->check(NonEmptyPath);
    cli.add_option("--content", o.content, "the content folder")->check(CLI::ExistingDirectory);
    cli.add_option("--dt", o.dt, "fixed frame time of a headless run, in seconds")
        ->check(FiniteNumber)
        ->check(CLI::Range(0.0001f, 1.0f));
    // Only a given value is checked, so the default of -1 survives as the mark for no count, while
    // a typed -1 is refused and 0 is accepted.
    cli.add_option("--frames", o.frames, "headless: run N frames and exit")
        ->check(CLI::Range(0LL, static_cast<long long>(std::numeric_limits<int>::max())));
    auto* seedOption = cli.add_option("--seed", seed, "seed of the game's random numbers");
    cli.add_flag("--drive", o.drive, "run the automation driver on standard input and output");
    auto* recordOption =
        cli.add_option("--record", o.recordFile, "write every input of the run to FILE")->check(NonEmptyPath);
    cli.add_option("--replay", o.replayFile, "play a recorded run back and check it ends the same")
        ->check(CLI::ExistingFile)
        ->excludes(recordOption);
    cli.add_flag("--watch", o.watch, "reload the level when its scene or prefab files change on disk");
    // The range starts at 1, which leaves 0 free to mean that no autoplay was asked for.
    cli.add_option("--autoplay", o.autoplay, "the autopilot plays chapter N from the menu to its win panel")
        ->check(CLI::Range(1, 99))
        ->excludes("--drive");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp is itself a ParseError, so it has to be caught first; otherwise --help would
        // end as an error with code 2.
        return {std::nullopt, cli.exit(e)};
    } catch (const CLI::ParseError& e) {
        std::cerr << "clasprig: " << e.what() << " (see --help)\n";
        return {std::nullopt, 2};
    }
    // The test is whether the option was given, not its value, so --seed 0 is kept as a real seed.
    if (*seedOption) o.seed = seed;
    return {std::move(o), 0};
}

}  // namespace app
