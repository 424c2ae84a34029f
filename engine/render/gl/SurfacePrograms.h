#pragma once
// The surface variants built so far, each compiled on its first draw. A variant that fails to
// build is logged once and its draws are skipped.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/SurfaceVariant.h"
#include "engine/render/gl/SurfaceProgram.h"

namespace engine::render {

class SurfacePrograms {
  public:
    // Null when the variant does not build.
    SurfaceProgram* Get(const SurfaceVariant& variant);
    // Builds the plainest variant now: false (logged) when even that fails, as the shaders then
    // cannot work on this GL.
    bool Prepare();

  private:
    std::unordered_map<std::uint32_t, std::unique_ptr<SurfaceProgram>> programs_;
};

}  // namespace engine::render
