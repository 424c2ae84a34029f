#include "engine/drive/StateCommand.h"

#include "engine/core/Json.h"
#include "engine/drive/Driver.h"
#include "engine/drive/StateHash.h"

namespace engine {

void RegisterStateCommand(Driver& driver) {
    Runtime& runtime = driver.Driven();
    driver.AddCommand("state", [&runtime](const DriverArgs&) {
        return Json{{"hash", HashText(CapturePlayState(runtime.GetWorld(), runtime.Prefs()).hash)}};
    });
}

}  // namespace engine
