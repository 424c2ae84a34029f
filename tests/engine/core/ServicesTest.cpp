// A world's services: what it was given is what its components find, and asking for anything
// else is a fault that names the missing service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace services_test {

struct Thermostat {
    float setting = 0;
};

}  // namespace services_test

namespace engine {
namespace {

using services_test::Thermostat;

// Turns the thermostat up as soon as it is made, through its own world.
struct Heater : Component {
    // Service hands back a reference, so the 21 is written straight into the Thermostat the test
    // owns. When the world has none, the throw leaves OnCreate before anything is set.
    void OnCreate() override { GetWorld().Service<Thermostat>().setting = 21; }
};

// Reading takes the lines out of the log, so a test should call this once and keep the result.
std::vector<std::string> ErrorTexts() {
    std::vector<std::string> errors;
    for (const log::Line& line : log::TakeLines()) {
        if (line.level == log::Level::Error) errors.push_back(line.text);
    }
    return errors;
}

class Services : public ::testing::Test {
  protected:
    Services() {
        log::SetEchoToStderr(false);
        // The world member is built before this body runs, so anything logged by its construction
        // is dropped here along with lines left by earlier tests.
        log::TakeLines();
    }
    // The echo setting is global and outlives the fixture, so it is put back for whichever test
    // runs next.
    ~Services() override { log::SetEchoToStderr(true); }
    World world;
};

TEST_F(Services, AComponentFindsTheServiceItsWorldWasGiven) {
    Thermostat thermostat;
    world.Provide(thermostat);
    world.CreateObject("Boiler").AddComponent<Heater>();
    EXPECT_EQ(thermostat.setting, 21);
    // Comparing addresses shows that the world hands out the caller's own object and not a copy.
    EXPECT_EQ(world.TryService<Thermostat>(), &thermostat);
    EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(Services, AskingForAMissingServiceThrowsAnErrorNamingIt) {
    EXPECT_EQ(world.TryService<Thermostat>(), nullptr);
    try {
        world.Service<Thermostat>();
        FAIL() << "no error for a missing service";
    } catch (const MissingServiceError& e) {
        EXPECT_EQ(std::string(e.what()), "this world has no services_test::Thermostat service");
    }
}

TEST_F(Services, AComponentAskingForAMissingServiceLogsItsStepAndTheServiceName) {
    world.CreateObject("Boiler").AddComponent<Heater>();
    const std::vector<std::string> errors = ErrorTexts();
    ASSERT_EQ(errors.size(), 1u);
    // Only the part from the step name onwards is pinned; whatever names the object or component
    // before it may change.
    EXPECT_NE(errors[0].find(".OnCreate: this world has no services_test::Thermostat service"),
              std::string::npos)
        << errors[0];
}

TEST_F(Services, AWithdrawnServiceIsMissingAgain) {
    Thermostat thermostat;
    world.Provide(thermostat);
    world.Withdraw<Thermostat>();
    EXPECT_THROW(world.Service<Thermostat>(), MissingServiceError);
    // Providing again after a withdrawal must work, and it also gives WithdrawAllServices
    // something to remove.
    world.Provide(thermostat);
    world.WithdrawAllServices();
    EXPECT_EQ(world.TryService<Thermostat>(), nullptr);
}

}  // namespace
}  // namespace engine
