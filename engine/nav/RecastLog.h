#pragma once
// Routes Recast's own complaints during a bake into the game log, so a failed bake says which
// stage gave up and why.

#include <Recast.h>

namespace engine::nav_detail {

class RecastLog final : public rcContext {
  public:
    RecastLog();

  protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override;
};

}  // namespace engine::nav_detail
