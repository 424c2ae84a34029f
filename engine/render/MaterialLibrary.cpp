/*
 * Materials are told apart by address, not content: the first Resolve of a pointer appends it and
 * later calls return the same id. Each material must therefore outlive its use here.
 */
#include "engine/render/MaterialLibrary.h"

namespace engine::render {

MaterialLibrary::MaterialLibrary() {
    magenta_.name = "Magenta";
    magenta_.color = {1, 0, 1, 1};
    magenta_.unlit = true;
    default_.name = "Default";
    // This order must match kMagenta and kDefault.
    entries_ = {&magenta_, &default_};
}

std::uint32_t MaterialLibrary::Resolve(const Material* material) {
    if (!material) return kDefault;
    auto [it, added] = ids_.try_emplace(material, static_cast<std::uint32_t>(entries_.size()));
    if (added) entries_.push_back(material);
    return it->second;
}

}  // namespace engine::render
