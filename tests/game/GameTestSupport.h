#pragma once
// Shared set-up of the game's tests: a headless run over a content folder, the driver, and a
// recorder of every saved-record write as the preference store holds it.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/drive/Driver.h"
#include "engine/runtime/Runtime.h"
#include "game/chapter/ChapterController.h"
#include "game/core/BaseQuest.h"

namespace game_test {

inline const std::filesystem::path kFixtureContent = std::filesystem::path(CLASPRIG_FIXTURES_DIR) / "game";
inline const std::filesystem::path kGameContent = CLASPRIG_CONTENT_DIR;
constexpr float kFrameTime = 1.0f / 50.0f;

// A quest a test completes by hand: Finish reports its one step, which completes it.
class ScriptedQuest : public BaseQuest {
  public:
    void Finish() { OnDoStep(0); }
    void OnDoStep(int indexInQuest) override;
    void OnComplete() override;

    static void Reflect(engine::TypeBuilder<ScriptedQuest>& type);
};

// A chapter script that remembers which hook ran with which quest, in order.
class RecordingChapterScript : public ChapterController {
  public:
    static inline std::vector<std::string> calls;

    void OnInitQuest(int indexQuest) override;
    void OnQuestInteract(int indexQuest) override;

    static void Reflect(engine::TypeBuilder<RecordingChapterScript>& type);
};

// The game's types and the test-only ones above.
void RegisterTypes();

// Every text the world's records write under their keys, read back from the store at the
// moment of writing.
class StoreWrites {
  public:
    StoreWrites(engine::World& world, const engine::PrefStore& store);
    ~StoreWrites();
    StoreWrites(const StoreWrites&) = delete;
    StoreWrites& operator=(const StoreWrites&) = delete;

    struct Write {
        std::string key;
        std::string text;
        bool operator==(const Write&) const = default;
    };
    // What was written since the last call, oldest first.
    std::vector<Write> Take();

  private:
    std::vector<Write> writes_;
    engine::World& world_;
    engine::ListenerId listener_;
};

// A headless run with a fixed frame time and the automation driver on it.
class GameRun {
  public:
    // Stored texts are put in the store before the first scene loads.
    struct Stored {
        std::string key;
        std::string text;
    };
    explicit GameRun(const std::filesystem::path& contentDir, const std::vector<Stored>& stored = {});

    engine::Runtime& Runtime() { return *runtime_; }
    engine::World& World() { return runtime_->GetWorld(); }
    void Frames(int count) { runtime_->StepFrames(count, frameTime_); }
    // Frames from now on last `seconds` (kFrameTime until then), as at a player's frame rate.
    void SetFrameTime(float seconds) { frameTime_ = seconds; }
    // Loads a scene the way the game does (end of the next frame) and runs that frame.
    void Load(const std::string& scene);
    // One driver command; fails the test when the driver answers with an error.
    engine::Json Drive(const std::string& line);
    engine::SceneObject& Find(const std::string& path);
    // How a player tries a low way: stood at `position` (at the player's own height) facing
    // `yaw` degrees, the camera put behind the body at once, crouched first when asked, then
    // full stick ahead for `seconds`.
    void WalkAhead(const engine::Vec3& position, float yaw, bool crouched, float seconds);
    // The driver itself, for a test that adds commands of its own front end.
    engine::Driver& Automation() { return *driver_; }

  private:
    std::unique_ptr<engine::Runtime> runtime_;
    float frameTime_ = kFrameTime;
    engine::FixedClock clock_{kFrameTime};
    std::unique_ptr<engine::Driver> driver_;
};

// The stored progress text for a chapter, quest and cleared list, as the game writes it.
std::string ProgressText(int chapter, int quest, const std::vector<int>& cleared, int playTimes = 0);

// Log lines of one level written since the last call.
std::vector<std::string> TakeLog(engine::log::Level level);

// Runs `frame` until the condition holds or `limit` frames have run: the frames it took, or -1.
template <class Frame, class Condition>
int FramesUntil(Frame&& frame, Condition&& condition, int limit) {
    for (int i = 1; i <= limit; ++i) {
        frame();
        if (condition()) return i;
    }
    return -1;
}

}  // namespace game_test
