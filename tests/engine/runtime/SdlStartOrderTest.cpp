// SDL keeps its hints in a list without a lock: starting or stopping a subsystem changes that
// list, and SDL's sound thread reads it. So every subsystem starts before the sound device
// opens (and its thread with it) and stops only after the device has closed. This executable
// defines SDL's start and stop calls itself, notes each one and passes it on to SDL.

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int SDL_InitSubSystem(Uint32 flags) {
    Calls().push_back("start " + std::to_string(flags));
    return Next<int (*)(Uint32)>("SDL_InitSubSystem")(flags);
}

void SDL_QuitSubSystem(Uint32 flags) {
    Calls().push_back("stop " + std::to_string(flags));
    Next<void (*)(Uint32)>("SDL_QuitSubSystem")(flags);
}

SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int allowed_changes) {
    using Open = SDL_AudioDeviceID (*)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int);
    SDL_AudioDeviceID id =
        Next<Open>("SDL_OpenAudioDevice")(device, iscapture, desired, obtained, allowed_changes);
    if (id != 0) Calls().push_back("sound thread runs");
    return id;
}

void SDL_CloseAudioDevice(SDL_AudioDeviceID id) {
    Next<void (*)(SDL_AudioDeviceID)>("SDL_CloseAudioDevice")(id);
    Calls().push_back("sound thread gone");
}

}  // extern "C"

namespace {

bool StartsOrStops(const std::string& call) {
    return call.rfind("start", 0) == 0 || call.rfind("stop", 0) == 0;
}

TEST(SdlStartOrderTest, NoSubsystemStartsOrStopsWhileTheSoundThreadRuns) {
    engine::log::SetEchoToStderr(false);
    Calls().clear();
    {
        engine::RuntimeOptions options;
        options.contentDir = CLASPRIG_CONTENT_DIR;
        options.headless = false;
        engine::Runtime runtime(options);
    }
    engine::log::SetEchoToStderr(true);

    const std::vector<std::string>& calls = Calls();
    std::string order;
    for (const std::string& call : calls)
        order += call + "; ";
    auto opened = std::find(calls.begin(), calls.end(), "sound thread runs");
    ASSERT_NE(opened, calls.end()) << "the dummy sound driver opens: " << order;
    auto closed = std::find(opened, calls.end(), "sound thread gone");
    ASSERT_NE(closed, calls.end()) << order;
    const std::string controllers = "start " + std::to_string(SDL_INIT_GAMECONTROLLER);
    EXPECT_NE(std::find(calls.begin(), opened, controllers), opened) << order;
    EXPECT_EQ(std::find_if(opened, closed, StartsOrStops), closed) << order;
}

}  // namespace
