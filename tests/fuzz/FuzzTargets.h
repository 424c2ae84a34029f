#pragma once
// The fuzz targets' entry points. Each takes one input the way the game meets it, returns 0,
// and aborts when a rule is broken beyond crashing (a driver answer that is not JSON). The
// libFuzzer executables (scripts/fuzz.sh) and the corpus replay test call the same functions.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

int DriverLine(const std::uint8_t* data, std::size_t size);
int SceneFile(const std::uint8_t* data, std::size_t size);
int PrefabFile(const std::uint8_t* data, std::size_t size);
int RecordText(const std::uint8_t* data, std::size_t size);
int LocalizationCsv(const std::uint8_t* data, std::size_t size);
int BuildList(const std::uint8_t* data, std::size_t size);
int AdsConfig(const std::uint8_t* data, std::size_t size);
int PrefStoreFile(const std::uint8_t* data, std::size_t size);
int GltfModel(const std::uint8_t* data, std::size_t size);
int PictureFile(const std::uint8_t* data, std::size_t size);
int ReplayFile(const std::uint8_t* data, std::size_t size);

struct Target {
    std::string_view name;  // also the folder of its corpus under tests/fuzz
    Entry entry;
};

inline constexpr Target kTargets[] = {
    {"driver_line", DriverLine},
    {"scene_file", SceneFile},
    {"prefab_file", PrefabFile},
    {"record_text", RecordText},
    {"localization_csv", LocalizationCsv},
    {"build_list", BuildList},
    {"ads_config", AdsConfig},
    {"pref_store", PrefStoreFile},
    {"gltf_model", GltfModel},
    {"picture_file", PictureFile},
    {"replay_file", ReplayFile},
};

}  // namespace fuzz
