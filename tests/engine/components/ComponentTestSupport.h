#pragma once
// A headless run over a tiny content folder (an empty scene and a floor level), stepped with
// the physics step as its frame time, and a component that writes down every contact it hears.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"

namespace components_test {

constexpr float kFrameTime = 0.02f;

// Writes "<label> <kind> <other object>" to a shared list; optionally deactivates its own
// object when a contact begins (a pickup that vanishes).
class ContactRecorder : public engine::Component {
  public:
    static inline std::vector<std::string> log;
    std::string label;
    bool deactivateOnEnter = false;

    void OnTriggerEnter(const engine::Contact& c) override;
    void OnTriggerExit(const engine::Contact& c) override;
    void OnCollisionEnter(const engine::Contact& c) override;

    static void Reflect(engine::TypeBuilder<ContactRecorder>& type);

  private:
    void Write(const char* kind, const engine::Contact& c);
};

class ComponentRun {
  public:
    ComponentRun();
    ~ComponentRun();
    engine::Runtime& Runtime() { return *runtime_; }
    engine::World& World() { return runtime_->GetWorld(); }
    void Frames(int count) { runtime_->StepFrames(count, kFrameTime); }
    void LoadFloorLevel();
    engine::SceneObject& Box(const std::string& name, engine::Vec3 position, engine::Vec3 size);

  private:
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace components_test
