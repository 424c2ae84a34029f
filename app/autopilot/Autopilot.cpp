/*
 * Plays one chapter the way a player would, with taps and the stick, doing a little on each Tick.
 * The phase moves from Menu to Loading to Chapter and does not go back. In the chapter each frame
 * goes to the first thing that needs it: the win panel, a popup, a monster to run from, then the
 * current quest. plan_ holds the step under way for the quest, and flight_ takes its place while a
 * monster is too close. Finish reports the result and its exit code, after which Tick does
 * nothing.
 */
#include "app/autopilot/Autopilot.h"

#include <cstdio>

#include "app/autopilot/Movement.h"
#include "app/autopilot/QuestPlan.h"
#include "engine/core/Json.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "game/chapter/GameManager.h"
#include "game/core/BaseQuest.h"
#include "game/core/SceneNames.h"
#include "game/data/ChapterInforSO.h"
#include "game/monster/Grimble.h"
#include "game/ui/ingame/ClaimItemPanel.h"
#include "game/ui/ingame/IngamePanelManager.h"
#include "game/ui/menu/ChapterItemUI.h"
#include "game/ui/menu/MenuText.h"
#include "game/ui/menu/MenuUI.h"
#include "game/ui/menu/RatePanel.h"

namespace autopilot {

namespace {

constexpr float kDangerDistance = 3.5f;      // metres: a chasing monster this close is run from
constexpr double kInterstitialGlance = 0.3;  // seconds an interstitial is looked at before closing it

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

}  // namespace

Autopilot::Autopilot(engine::Runtime& runtime, AutopilotOptions options, std::ostream& report)
    : options_(options), report_(report), pilot_(runtime, options.seed) {}

Autopilot::~Autopilot() = default;

// The stick is centred so that the last direction is not left held, and the report is flushed so
// that the result is out at once.
void Autopilot::Finish(int code, const std::string& line) {
    pilot_.Stick({0, 0});
    report_ << line << "\n";
    report_.flush();
    exitCode_ = code;
}

void Autopilot::Tick() {
    if (Finished()) return;
    switch (phase_) {
        case Phase::Menu:
            InMenu();
            break;
        case Phase::Loading:
            // The chapter counts as loaded once both its game manager and its panels are found,
            // because InChapter treats the lack of either as having left the scene. The time limit
            // is the one InMenu uses, with no new start time taken for loading.
            if (pilot_.Game() && pilot_.Panels()) {
                phase_ = Phase::Chapter;
                report_ << "Chapter " << options_.chapter << ": playing\n";
            } else if (pilot_.RealTime() > options_.menuBudgetSeconds) {
                Finish(1,
                       "Chapter " + std::to_string(options_.chapter) + " did not load after Play was tapped");
            }
            break;
        case Phase::Chapter:
            InChapter();
            break;
    }
}

// The menu as a player meets it: wait for it, wave the rating prompt away, pick the chapter in
// the list, and tap Play once the menu shows that chapter as chosen.
void Autopilot::InMenu() {
    if (pilot_.RealTime() > options_.menuBudgetSeconds) {
        Finish(1, "The menu did not offer chapter " + std::to_string(options_.chapter) + " in time");
        return;
    }
    auto* menu = pilot_.World().FindFirst<MenuUI>();
    // No menu yet is not a failure; the time budget above bounds the wait.
    if (!menu || !menu->Object().ActiveInHierarchy()) return;
    if (auto* rate = pilot_.World().FindFirst<RatePanel>(); rate && rate->Object().ActiveInHierarchy()) {
        if (engine::SceneObject* later = ButtonCalling(rate->Object(), "Close")) pilot_.Tap(*later);
        // Returns before the frame count below, so only frames without the prompt count as
        // settling. If the prompt's button is not there yet, the next frame looks again.
        return;
    }
    if (++menuFrames_ < 10) return;  // let the list settle into place
    // Chapters count from 1 in the options and from 0 in the menu: chapter 3 is the entry with id
    // 2.
    const int wanted = options_.chapter - 1;
    if (!chapterTapped_) {
        // The entries are gathered first and tapped afterwards, so that nothing a tap changes can
        // disturb the walk over the world's objects.
        std::vector<ChapterItemUI*> entries;
        pilot_.World().ForEachObject([&](engine::SceneObject& object) {
            if (auto* entry = object.GetComponent<ChapterItemUI>()) entries.push_back(entry);
        });
        for (ChapterItemUI* entry : entries) {
            if (entry->ChapterId() == wanted && entry->Object().ActiveInHierarchy()) {
                pilot_.Tap(entry->Object());
                chapterTapped_ = true;
            }
        }
        if (!chapterTapped_) {
            Finish(1, "Chapter " + std::to_string(options_.chapter) + " is not in the menu's list");
            return;
        }
        settleFrames_ = 0;
        return;
    }
    // The menu gets until the fifth frame after the tap to take over the choice before it is read
    // back.
    if (++settleFrames_ < 5) return;
    // The tap alone proves nothing: a menu that still shows another chapter has refused this one.
    if (pilot_.Read(*menu, "chapterId") != wanted) {
        Finish(1, "Chapter " + std::to_string(options_.chapter) +
                      " is still locked: the menu keeps it until the chapter before is cleared");
        return;
    }
    // The phase changes only with a tap on Play. Without the button, the next frame tries again
    // until the budget is spent.
    if (engine::SceneObject* play = ButtonCalling(menu->Object(), "LoadGameScene")) {
        pilot_.Tap(*play);
        phase_ = Phase::Loading;
    }
}

// The order of the checks matters. The win comes before the time limit, so a chapter won on its
// last allowed frame is not reported as too slow, and popups come before any movement, because
// they lie over the level.
void Autopilot::InChapter() {
    GameManager* game = pilot_.Game();
    IngamePanelManager* panels = pilot_.Panels();
    if (!game || !panels) {
        Finish(1, "The chapter scene was left before its win panel (quest " + std::to_string(quest_) + ")");
        return;
    }
    if (panels->winPanel && panels->winPanel->ActiveInHierarchy()) {
        // Called before the result is written, so that a quest change that came with the win still
        // gets its line with the time.
        TrackQuest(game->CurrentQuest());
        Finish(0, "Chapter " + std::to_string(options_.chapter) + ": win panel reached (" +
                      std::to_string(revives_) + " revives)");
        return;
    }
    if (HandlePopups()) return;
    TrackQuest(game->CurrentQuest());
    const double spent = pilot_.GameTime() - questStarted_;
    if (spent > options_.questBudgetSeconds) {
        // The flight is named first because the plan does not advance while there is one.
        const BehaviourPtr& doing = flight_ ? flight_ : plan_;
        Finish(1, "Quest " + std::to_string(quest_) + " \"" + QuestTitle(quest_) + "\" took longer than " +
                      Seconds(options_.questBudgetSeconds) + " s while " +
                      (doing ? doing->What() : std::string("waiting for something to do")));
        return;
    }
    // Threatened sets flight_ itself. The plan is dropped because the flight ends somewhere else,
    // and the next step has to be worked out from there.
    if (!flight_ && Threatened()) plan_.reset();
    if (flight_) {
        // Success and failure of a flight are treated alike: it is over, and a later frame looks
        // for danger and plans again.
        if (flight_->Tick(pilot_) != Status::Running) flight_.reset();
        return;
    }
    std::vector<engine::SceneObject*> quests = pilot_.ReadObjects(*game, "questList");
    // An index outside the quest list gives no quest and so no new plan, and the pilot stands
    // still instead of reading past the list.
    BaseQuest* quest = quest_ >= 0 && quest_ < static_cast<int>(quests.size())
                           ? quests[static_cast<std::size_t>(quest_)]->GetComponent<BaseQuest>()
                           : nullptr;
    if (!plan_ && quest) plan_ = NextStep(pilot_, *quest);
    // Standing still is allowed for a while, since the next step may not be possible yet; the
    // quest's time budget ends a wait that leads nowhere.
    if (!plan_) {
        pilot_.Stick({0, 0});
        return;
    }
    Status status = plan_->Tick(pilot_);
    // A failed step does not end the run. It is counted, and NextStep chooses anew on a later
    // frame, for as long as the quest's budget lasts.
    if (status == Status::Failed) {
        ++failures_;
        pilot_.code.clear();  // a wrong or stale code is read again off the key
    }
    if (status != Status::Running) plan_.reset();
}

// Adverts, the claim panel and the revive panel come over the level; a player deals with them
// first. True while one of them needs this frame.
bool Autopilot::HandlePopups() {
    if (engine::SceneObject* close = pilot_.AdvertClose()) {
        const engine::AdvertView& advert = pilot_.Runtime().Ads().CurrentAdvert();
        // Negative means that no advert is being watched. An interstitial first seen at 20.0 s is
        // closed once the time passes 20.3 s.
        if (advertSeenAt_ < 0) advertSeenAt_ = pilot_.RealTime();
        const bool rewarded = advert.kind == engine::AdvertKind::Rewarded;
        // A rewarded video is watched to its end (that is what pays); an interstitial is closed.
        if (rewarded ? advert.playedToEnd : pilot_.RealTime() - advertSeenAt_ > kInterstitialGlance)
            pilot_.Tap(*close);
        pilot_.Stick({0, 0});
        return true;
    }
    // Cleared as soon as no advert is up, so the next one gets a glance of its own.
    advertSeenAt_ = -1;
    if (HandleRevive()) return true;
    IngamePanelManager* panels = pilot_.Panels();
    if (panels->claimPanel && panels->claimPanel->Object().ActiveInHierarchy()) {
        // Take the one free item once the panel offers it.
        if (engine::SceneObject* decline = ButtonCalling(panels->claimPanel->Object(), "WatchAdsNoThank");
            decline && decline->ActiveInHierarchy())
            pilot_.Tap(*decline);
        pilot_.Stick({0, 0});
        return true;
    }
    return false;
}

// reviveTappedAt_ carries the state between frames: negative before the first tap, otherwise the
// time of the latest one. A panel that has gone after a tap means the player is up again. Returns
// true while the panel still needs the frame.
bool Autopilot::HandleRevive() {
    IngamePanelManager* panels = pilot_.Panels();
    engine::SceneObject* panel = panels->revivePanel.Get();
    if (!panel || !panel->ActiveInHierarchy()) {
        if (reviveTappedAt_ >= 0) {
            // Back at the quest's start: whatever was under way starts over.
            reviveTappedAt_ = -1;
            plan_.reset();
            flight_.reset();
        }
        return false;
    }
    pilot_.Stick({0, 0});
    // Tap for the video; tap again if none came (no video was ready yet).
    if (reviveTappedAt_ < 0 || pilot_.RealTime() - reviveTappedAt_ > 4.0) {
        if (engine::SceneObject* revive = ButtonCalling(*panel, "Revive")) {
            // Only the first tap on a panel counts as a revive and is reported. With a tap at 10.0
            // s, a panel still up after 14.0 s is tapped again without raising the count.
            if (reviveTappedAt_ < 0) {
                ++revives_;
                report_ << "  caught during quest " << quest_ << ": watching the video to get up again\n";
            }
            pilot_.Tap(*revive);
            reviveTappedAt_ = pilot_.RealTime();
        }
    }
    return true;
}

// Does nothing while the quest stays the same, so it can be called on each frame. On a change it
// reports the time of the quest that ended and clears what belonged to it: plan, flight, code and
// monsters.
void Autopilot::TrackQuest(int quest) {
    if (quest == quest_) return;
    // A negative number means that no quest was being timed, so there is nothing to report.
    if (quest_ >= 0) {
        report_ << "Quest " << quest_ << " \"" << QuestTitle(quest_)
                << "\": " << Seconds(pilot_.GameTime() - questStarted_) << " s\n";
    }
    quest_ = quest;
    questStarted_ = pilot_.GameTime();
    plan_.reset();
    flight_.reset();
    pilot_.code.clear();
    monsters_.clear();
    // The monsters are looked up once per quest, which spares Threatened a walk over the whole
    // world on each frame.
    pilot_.World().ForEachObject([&](engine::SceneObject& object) {
        if (object.GetComponent<Grimble>()) monsters_.emplace_back(&object);
    });
}

// A monster that hunts (present, chasing, deadly to touch) and has come too close.
bool Autopilot::Threatened() {
    for (const engine::ObjectRef& ref : monsters_) {
        engine::SceneObject* monster = ref.Get();
        // The list is as old as the quest, so a monster in it may have gone or been switched off
        // since.
        if (!monster || !monster->ActiveInHierarchy()) continue;
        auto* grimble = monster->GetComponent<Grimble>();
        auto* body = grimble ? grimble->collider.Get() : nullptr;
        if (!body || !grimble->Enabled() || !body->Enabled()) continue;
        if (PlanarDistance(monster->Position(), pilot_.Feet()) < kDangerDistance) {
            // The first monster found within 3.5 m is the one to flee from, which need not be the
            // nearest.
            flight_ = std::make_unique<Flee>(ref);
            return true;
        }
    }
    return false;
}

std::string Autopilot::QuestTitle(int quest) const {
    const ChapterInforSO* info = menu_text::ChapterInfo(options_.chapter - 1, "Autopilot");
    // An unknown chapter or quest gives an empty title. The title only goes into report lines, so
    // its absence must not stop the run.
    if (!info || quest < 0 || quest >= static_cast<int>(info->allQuest.size())) return "";
    return info->allQuest[quest].questTitle;
}

}  // namespace autopilot
