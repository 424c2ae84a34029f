/*
 * Builds surface programs on demand and keeps them by the variant's key.
 */
#include "engine/render/gl/SurfacePrograms.h"

#include "engine/core/Log.h"

namespace engine::render {

SurfaceProgram* SurfacePrograms::Get(const SurfaceVariant& variant) {
    // The entry goes in empty before the build, so a failed variant stays as null and later calls
    // return that without compiling again.
    auto [it, added] = programs_.try_emplace(variant.Key());
    if (!added) return it->second.get();
    auto program = std::make_unique<SurfaceProgram>();
    std::string error;
    if (program->Build(variant, error)) {
        it->second = std::move(program);
    } else {
        log::Error("Renderer: surface shader {} failed to build; its draws are skipped: {}", variant.Key(),
                   error);
    }
    return it->second.get();
}

bool SurfacePrograms::Prepare() {
    return Get(SurfaceVariant{}) != nullptr;
}

}  // namespace engine::render
