/*
 * Boots a headless runtime on fixture content and gives tests a short way to place boxes and
 * record contacts. Constructing a ComponentRun empties the shared contact log, registers the
 * recorder type and boots, after which the test adds objects and steps frames.
 */
#include "ComponentTestSupport.h"
#include "engine/core/Reflection.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"

namespace components_test {

void ContactRecorder::Write(const char* kind, const engine::Contact& c) {
    log.push_back(label + " " + kind + " " + (c.other ? c.other->Name() : std::string("?")));
}

void ContactRecorder::OnTriggerEnter(const engine::Contact& c) {
    Write("enter", c);
    // Comes after the write, so the contact is on record before deactivation has any effect.
    if (deactivateOnEnter) Object().SetActive(false);
}
void ContactRecorder::OnTriggerExit(const engine::Contact& c) {
    Write("exit", c);
}
void ContactRecorder::OnCollisionEnter(const engine::Contact& c) {
    Write("collide", c);
}

void ContactRecorder::Reflect(engine::TypeBuilder<ContactRecorder>& type) {
    type.Base<engine::Component>()
        .Field("label", &ContactRecorder::label)
        .Field("deactivateOnEnter", &ContactRecorder::deactivateOnEnter);
}

ComponentRun::ComponentRun() {
    // The log is static and outlives a run, so lines from an earlier run are dropped before this
    // one boots.
    ContactRecorder::log.clear();
    engine::RuntimeOptions options;
    options.contentDir = std::filesystem::path(CLASPRIG_FIXTURES_DIR) / "components";
    options.seed = 7;
    options.registerTypes = [] { engine::Register<ContactRecorder>("ContactRecorder"); };
    runtime_ = std::make_unique<engine::Runtime>(options);
    // EXPECT rather than ASSERT, which returns from its function and cannot be used in a
    // constructor.
    EXPECT_TRUE(runtime_->Boot());
}

ComponentRun::~ComponentRun() = default;

void ComponentRun::LoadFloorLevel() {
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(runtime_->Scenes().LoadNow(1));
}

engine::SceneObject& ComponentRun::Box(const std::string& name, engine::Vec3 position, engine::Vec3 size) {
    engine::SceneObject& object = World().CreateObject(name);
    object.SetPosition(position);
    object.AddComponent<engine::BoxCollider>()->size = size;
    // The body was made on activation with the default size; take the real one.
    object.GetComponent<engine::BoxCollider>()->RefreshShape();
    return object;
}

}  // namespace components_test
