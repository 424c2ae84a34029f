// One driver line against the running game (booted into "Home"): whatever the line, the
// answer is exactly one line of JSON with "ok", and the driver goes on.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "engine/core/Log.h"
#include "engine/drive/Driver.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

namespace fuzz {
namespace {

// Long runs of frames are the soak tests' business; here they would only slow the search.
bool AsksForALongRun(std::string_view line) {
    line.remove_prefix(
        std::min(line.size(), line.find_first_not_of(" \t\r\v\f")));  // as the driver reads words
    if (line.rfind("frames ", 0) != 0) return false;
    std::string_view count = line.substr(7);
    long long frames = 0;
    auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), frames);
    return error != std::errc() || frames > 30;
}

}  // namespace

int DriverLine(const std::uint8_t* data, std::size_t size) {
    std::string_view line = AsText(data, size);
    if (size > 4096 || line.find('\n') != std::string_view::npos || AsksForALongRun(line)) return 0;
    bool quit = false;
    std::string answer = GameDriver().Handle(line, quit);
    engine::log::TakeLines();
    if (answer.find('\n') != std::string::npos) std::abort();
    nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("ok") || !parsed["ok"].is_boolean())
        std::abort();
    return 0;
}

}  // namespace fuzz
