#pragma once
// The quest fixture chapter booted headless: a collect quest with three pickups and an exit
// door, an escape quest with a locked door, a side door and a fixed key, and a last escape
// quest without a key; the password panels; a kinematic player body and a blue hand to walk
// into things; and the game's own sound manager, so tests hear which effects played.

#include <memory>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/core/Reflection.h"
#include "game/core/BaseQuest.h"
#include "game/core/IInteractableObject.h"
#include "game/quests/CollectQuest.h"
#include "game/quests/Door.h"
#include "game/quests/EscapeQuest.h"
#include "game/quests/Key.h"
#include "game/ui/ingame/PasswordEnterPanel.h"
#include "game/ui/ingame/PasswordShowPanel.h"
#include "tests/support/TempDir.h"

namespace quest_test {

constexpr float kFrame = game_test::kFrameTime;
constexpr int kCollect = 0;
constexpr int kEscape = 1;
constexpr int kRun = 2;
// The colour code the fixture gives the escape quest's key.
inline const std::vector<int> kKeyCode{1, 5, 4, 8};

// A pickup as small as the protocol allows: done when the player's body touches it while its
// quest is current, or at once when set up as cleared.
class TestCollectable : public engine::Component, public IInteractableObject {
  public:
    bool done = false;
    int reports = 0;

    using IInteractableObject::SetUp_DefaultState;
    void SetUp_DefaultState(int index, bool defaultState) override;
    void OnInteract() override;
    void OnTriggerEnter(const engine::Contact& contact) override;

    static void Reflect(engine::TypeBuilder<TestCollectable>& type);

  private:
    int index_ = 0;
};

class QuestRun {
  public:
    // Where the run keeps the stored progress: in memory, or in a store file of its own as the
    // game keeps it, so that a benchmark timing a completion pays for the save the game pays for.
    enum class Store { Memory, File };

    // Starts the chapter at `startQuest` (the quests before it are cleared).
    explicit QuestRun(int startQuest = 0, Store store = Store::Memory);
    ~QuestRun();

    engine::World& World() { return runtime_->GetWorld(); }
    void Frames(int count) { runtime_->StepFrames(count, kFrame); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    engine::SceneObject& Find(const std::string& path);
    template <class T>
    T& Get(const std::string& path) {
        T* component = Find(path).GetComponent<T>();
        if (!component) throw std::runtime_error(path + " has no such component");
        return *component;
    }

    int CurrentQuest();
    // One driver command; fails the test when the driver answers with an error.
    engine::Json Drive(const std::string& line);
    // Loads another scene the way the game does and runs the frame in which it happens.
    void LoadScene(const std::string& name);
    Door& DoorAt(const std::string& name) { return Get<Door>("/Level/" + name); }
    PasswordEnterPanel& EnterPanel() { return Get<PasswordEnterPanel>("/Panels/Password Enter"); }
    bool EnterPanelShown() { return Find("/Panels/Password Enter").ActiveSelf(); }
    bool CodePanelShown() { return Find("/Panels/Password").ActiveSelf(); }
    engine::Color CodeColor(int position);
    engine::Color ButtonColor(int button);

    // Puts the player's body (or the blue hand) on an object and runs the physics over it,
    // then steps back out so the next touch enters anew.
    void WalkInto(const std::string& path);
    void HandInto(const std::string& path);
    void Press(int button);
    void PressAll(const std::vector<int>& buttons);

    // How many of the one-shot effect channels hold this effect's clip.
    int EffectsPlayed(const std::string& clip);

  private:
    void Touch(const std::string& mover, const std::string& path);

    test_support::TempDir content_{"quest-test"};
    std::unique_ptr<engine::Runtime> runtime_;
    engine::FixedClock clock_{kFrame};
    std::unique_ptr<engine::Driver> driver_;
};

}  // namespace quest_test
