#pragma once
// The pictures of sprites, read once per file from the content folder. A file that is missing
// or is not a PNG the decoder reads is logged once, naming the file and the sprite, and drawn
// as a magenta and black checkerboard so the gap is plain on screen.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/render/UiDrawList.h"

namespace engine::render {

class SpritePictures {
  public:
    // Pictures get ids from `firstId` upwards; the stand-in takes `firstId` itself.
    SpritePictures(std::filesystem::path contentDir, std::uint32_t firstId);

    const UiImage& Get(const std::string& texture, const std::string& spriteName);
    const UiImage& StandIn() const { return *standIn_; }

  private:
    std::filesystem::path contentDir_;
    std::uint32_t nextId_;
    std::unique_ptr<UiImage> standIn_;
    // Files that failed draw the stand-in without being read (or logged) again.
    std::map<std::string, std::unique_ptr<UiImage>, std::less<>> loaded_;
    std::set<std::string, std::less<>> failed_;
};

}  // namespace engine::render
