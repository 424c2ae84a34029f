// The button's state table, every event from every state the two flags can be in.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "game/player/InputComponent.h"

namespace {

using Korvex::InputManager::InputComponent;

// What an event does to one flag: set it, clear it, or leave it as it was.
enum class After { True, False, Unchanged };

// One line of the table: the event, the holdable setting it is tried with, and its effect on each
// flag.
struct EventRow {
    const char* event;
    bool holdable;
    std::function<void(InputComponent&)> apply;
    After click;
    After hold;
};

// Needs the flag's earlier value only for Unchanged; the other two rules ignore it.
bool Expect(After rule, bool before) {
    return rule == After::Unchanged ? before : rule == After::True;
}

// How a button reaches each of the four flag states through its own events.
struct StartState {
    // The two flags state what reach must produce, and the test verifies that before it applies
    // the event.
    bool click;
    bool hold;
    std::function<void(InputComponent&)> reach;
};

TEST(ButtonStateTable, EveryEventFromEveryState) {
    const engine::PointerData pointer;
    // Holdable changes the outcome for pointer enter alone: a holdable button becomes held, a
    // plain one ignores it. The other events are listed with both settings to show that they do
    // not differ.
    const std::vector<EventRow> table = {
        {"pointer down", false, [&](InputComponent& b) { b.OnPointerDown(pointer); }, After::True,
         After::True},
        {"pointer down", true, [&](InputComponent& b) { b.OnPointerDown(pointer); }, After::True,
         After::True},
        {"pointer up", false, [&](InputComponent& b) { b.OnPointerUp(pointer); }, After::Unchanged,
         After::False},
        {"pointer up", true, [&](InputComponent& b) { b.OnPointerUp(pointer); }, After::Unchanged,
         After::False},
        {"pointer enter", true, [&](InputComponent& b) { b.OnPointerEnter(pointer); }, After::Unchanged,
         After::True},
        {"pointer enter", false, [&](InputComponent& b) { b.OnPointerEnter(pointer); }, After::Unchanged,
         After::Unchanged},
        {"pointer exit", false, [&](InputComponent& b) { b.OnPointerExit(pointer); }, After::Unchanged,
         After::False},
        {"pointer exit", true, [&](InputComponent& b) { b.OnPointerExit(pointer); }, After::Unchanged,
         After::False},
        {"consumed", false, [](InputComponent& b) { b.ProcessDone(); }, After::False, After::Unchanged},
        {"consumed", true, [](InputComponent& b) { b.ProcessDone(); }, After::False, After::Unchanged},
    };
    const std::vector<StartState> starts = {
        {false, false, [](InputComponent&) {}},
        {true, true, [&](InputComponent& b) { b.OnPointerDown(pointer); }},
        {true, false,
         [&](InputComponent& b) {
             // Lifting clears the hold but leaves the click, so down then up gives click without
             // hold.
             b.OnPointerDown(pointer);
             b.OnPointerUp(pointer);
         }},
        {false, true,
         [&](InputComponent& b) {
             // Consuming clears the click but leaves the hold, so a finger still down gives hold
             // without click.
             b.OnPointerDown(pointer);
             b.ProcessDone();
         }},
    };

    engine::World world;
    world.CreateScene("Buttons", 0);
    for (const EventRow& row : table) {
        for (const StartState& start : starts) {
            SCOPED_TRACE(std::string(row.event) + (row.holdable ? " (holdable)" : "") + " from click=" +
                         std::to_string(start.click) + " hold=" + std::to_string(start.hold));
            // A new button for each pair, 10 rows times 4 starts, so no flag carries over from one
            // case to the next.
            auto* button = world.CreateObject("Button").AddComponent<InputComponent>();
            button->holdable = row.holdable;
            start.reach(*button);
            // Asserted first, because a wrong starting state would make the results below
            // meaningless.
            ASSERT_EQ(button->IsClick(), start.click);
            ASSERT_EQ(button->IsHold(), start.hold);

            row.apply(*button);
            EXPECT_EQ(button->IsClick(), Expect(row.click, start.click));
            EXPECT_EQ(button->IsHold(), Expect(row.hold, start.hold));
            // IsUse must be true when either flag is, whatever state the event led to.
            EXPECT_EQ(button->IsUse(), button->IsClick() || button->IsHold());
        }
    }
}

}  // namespace
