/*
 * Answers the driver's `state` command by capturing the play state afresh on each call and
 * returning only its hash as text, without the parts.
 */
#include "engine/drive/StateCommand.h"

#include "engine/core/Json.h"
#include "engine/drive/StateHash.h"

namespace engine {
namespace {

Json State(Driver& driver, const DriverArgs&) {
    Runtime& runtime = driver.Driven();
    return Json{{"hash", HashText(CapturePlayState(runtime.GetWorld(), runtime.Prefs()).hash)}};
}

const NamedDriverCommand kStateCommands[] = {
    {"state", State},
};

}  // namespace

std::span<const NamedDriverCommand> StateCommands() {
    return kStateCommands;
}

}  // namespace engine
