#pragma once
// The autopilot: plays chapter N from the menu to the win panel through the player's controls
// only, one frame at a time. Before every frame the loop calls Tick; once Finished, ExitCode
// says how it ended (0 at the win panel, 1 when it could not go on) and the report says why.
// It prints one line per finished quest: its index, its title and the game time it took.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/autopilot/Behaviour.h"
#include "app/autopilot/Pilot.h"
#include "engine/core/Ref.h"

namespace autopilot {

struct AutopilotOptions {
    int chapter = 1;                  // as the menu counts, from 1
    std::uint64_t seed = 0;           // of the autopilot's own choices (which gesture to play)
    double questBudgetSeconds = 150;  // game time a quest may take before the run gives up
    double menuBudgetSeconds = 30;    // real time from the first frame to the chapter's first quest
};

class Autopilot {
  public:
    Autopilot(engine::Runtime& runtime, AutopilotOptions options, std::ostream& report);
    ~Autopilot();

    void Tick();
    bool Finished() const { return exitCode_ >= 0; }
    int ExitCode() const { return exitCode_; }
    // Revives watched so far.
    int Revives() const { return revives_; }

  private:
    void Finish(int code, const std::string& line);
    void InMenu();
    void InChapter();
    bool HandlePopups();
    bool HandleRevive();
    void TrackQuest(int quest);
    bool Threatened();
    std::string QuestTitle(int quest) const;

    AutopilotOptions options_;
    std::ostream& report_;
    Pilot pilot_;
    int exitCode_ = -1;

    enum class Phase { Menu, Loading, Chapter };
    Phase phase_ = Phase::Menu;
    int menuFrames_ = 0;
    bool chapterTapped_ = false;
    int settleFrames_ = 0;

    int quest_ = -1;
    double questStarted_ = 0;
    BehaviourPtr plan_;
    BehaviourPtr flight_;
    int failures_ = 0;
    int revives_ = 0;
    double reviveTappedAt_ = -1;
    double advertSeenAt_ = -1;
    std::vector<engine::ObjectRef> monsters_;
};

}  // namespace autopilot
