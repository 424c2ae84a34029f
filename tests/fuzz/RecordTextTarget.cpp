// A saved record's text read into the progress and settings records. What reads without
// error must write back to a text that reads again to the same record.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "engine/core/World.h"
#include "engine/prefs/RecordSerializer.h"
#include "game/data/PlayerData.h"
#include "game/data/SettingData.h"

#include <cstdlib>
#include <string>

namespace fuzz {
namespace {

template <class Record>
void ReadAndRoundTrip(Record& record, std::string_view text) {
    std::string error;
    if (!engine::records::FromJson(record, text, error)) return;
    const std::string written = engine::records::ToJson(record);
    if (!engine::records::FromJson(record, written, error)) std::abort();
    if (engine::records::ToJson(record) != written) std::abort();
}

}  // namespace

int RecordText(const std::uint8_t* data, std::size_t size) {
    static engine::World world;
    static engine::SceneObject& holder = world.CreateObject("FuzzRecords");
    static auto* progress = holder.AddComponent<PlayerData>();
    static auto* settings = holder.AddComponent<SettingData>();
    ReadAndRoundTrip(*progress, AsText(data, size));
    ReadAndRoundTrip(*settings, AsText(data, size));
    return 0;
}

}  // namespace fuzz
