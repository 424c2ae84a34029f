/*
 * Drives UI tests from finger to handler: the fixture queues pointer events, a stepped frame lets
 * the event system dispatch them, and the handler components append "object.event" lines to one
 * shared list that tests compare. That list and the log outlive a single test, so the fixture
 * empties both before each one. Build the scene first, then queue events, then step a frame and
 * read the results.
 */
#pragma once
// A world with a 1920x1080 canvas, widget builders and components that record the pointer
// events they get, shared by the UI tests.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/UiBuilders.h"

namespace engine::uitest {

// A static inside an inline function is one list for the whole program, so entries from different
// objects and components keep their relative order.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Takes every pointer event. `react` runs after the event is noted, so a test can make a
// handler change the scene in the middle of a dispatch.
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IDragHandler,
                  IPointerClickHandler {
    // Optional; gets the bare event name such as "down", without the object's name.
    std::function<void(const std::string& event)> react;
    // Whole drag events, since the shared list keeps only the word "drag".
    std::vector<DragEvent> drags;

    void Note(const char* event) {
        // Noted before `react` runs, so events set off by the reaction come later in the list.
        Calls().push_back(Object().Name() + "." + event);
        if (react) react(event);
    }
    void OnPointerDown(const PointerData&) override { Note("down"); }
    void OnPointerUp(const PointerData&) override { Note("up"); }
    void OnPointerEnter(const PointerData&) override { Note("enter"); }
    void OnPointerExit(const PointerData&) override { Note("exit"); }
    void OnDrag(const DragEvent& drag) override {
        // Stored first, so that `react` can already read this drag.
        drags.push_back(drag);
        Note("drag");
    }
    void OnPointerClick(const PointerData&) override { Note("click"); }
};

// Implements the click interface alone, for cases where an object handles clicks but not presses
// or drags.
struct ClickOnly : Component, IPointerClickHandler {
    void OnPointerClick(const PointerData&) override { Calls().push_back(Object().Name() + ".click"); }
};

// The counterpart that handles drags but not clicks.
struct DragOnly : Component, IDragHandler {
    void OnDrag(const DragEvent&) override { Calls().push_back(Object().Name() + ".drag"); }
};

class UiTest : public ::testing::Test {
  protected:
    UiTest() {
        RegisterUiTypes();
        world.AddSystem(events);
        Calls().clear();
        log::SetEchoToStderr(false);
        // Drops lines left by earlier tests, so Errors() starts from this one.
        log::TakeLines();
    }
    ~UiTest() override {
        // `events` is declared after `world` and so is destroyed first; it has to leave the world
        // while both still exist.
        world.RemoveSystem(events);
        log::SetEchoToStderr(true);
    }

    SceneObject& MakeCanvas(const std::string& name, int sortOrder = 0) {
        return test_support::MakeCanvas(world, name, sortOrder);
    }
    SceneObject& MakeRect(const std::string& name, SceneObject& parent, Vec2 min, Vec2 size) {
        return test_support::MakeRect(world, name, parent, min, size);
    }

    // A rectangle with an image that catches the pointer.
    SceneObject& MakeImage(const std::string& name, SceneObject& parent, Vec2 min, Vec2 size) {
        SceneObject& o = MakeRect(name, parent, min, size);
        o.AddComponent<Image>();
        return o;
    }

    void Pointer(PointerEvent::Type type, Vec2 at, int finger = 0) {
        world.GetInput().QueuePointer({type, finger, at});
    }
    void Down(Vec2 at, int finger = 0) { Pointer(PointerEvent::Type::Down, at, finger); }
    void MoveTo(Vec2 at, int finger = 0) { Pointer(PointerEvent::Type::Move, at, finger); }
    void Up(Vec2 at, int finger = 0) { Pointer(PointerEvent::Type::Up, at, finger); }
    void Frame() { world.Step(1.0f / 60); }

    // Error lines written since the last call.
    std::vector<std::string> Errors() {
        std::vector<std::string> errors;
        // Taking the lines empties the log, so lines of other levels are dropped here too.
        for (auto& line : log::TakeLines()) {
            if (line.level == log::Level::Error) errors.push_back(line.text);
        }
        return errors;
    }

    // Declaration order matters: the scene and the event system are both built from the world.
    World world;
    Scene& scene = world.CreateScene("UiTest", 0);
    UiEventSystem events{world};
};

}  // namespace engine::uitest
