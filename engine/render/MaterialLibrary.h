#pragma once
// Small ids for the materials in use, so draws sort and batch by integer. Id 0 is the magenta
// stand-in for anything that cannot be drawn as asked; id 1 is the plain white surface of a
// renderer that lists no material.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"

namespace engine::render {

class MaterialLibrary {
  public:
    static constexpr std::uint32_t kMagenta = 0;
    static constexpr std::uint32_t kDefault = 1;

    MaterialLibrary();
    std::uint32_t Resolve(const Material* material);
    const Material& Get(std::uint32_t id) const { return *entries_[id]; }
    std::size_t Count() const { return entries_.size(); }

  private:
    Material magenta_;
    Material default_;
    std::unordered_map<const Material*, std::uint32_t> ids_;
    std::vector<const Material*> entries_;
};

}  // namespace engine::render
