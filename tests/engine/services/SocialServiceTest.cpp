// The social service's callbacks: init complete first, then the overlay's hide and show, all
// from Update.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/services/SocialService.h"

namespace engine {
namespace {

// Runs scripts of named steps against a fresh SocialService and compares the order in which its
// callbacks fired with an expected list. Every Recorder callback appends to the same list, tagged
// with who registered it, so order between registrants is checked too. The callbacks hold a
// pointer to their Recorder, so it must not move or go away while an Update may still call them.
struct Recorder {
    std::vector<std::string> calls;
    SocialService::InitCompleteCallback Init(std::string who) {
        return [this, who] { calls.push_back(who + ":init"); };
    }
    SocialService::HideGameCallback Hide(std::string who) {
        return [this, who](bool shown) { calls.push_back(who + (shown ? ":shown" : ":hidden")); };
    }
};

TEST(SocialService, CallbacksArriveFromUpdateInOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> script;  // init A | init B | open | close | update
        std::vector<std::string> calls;
    };
    // In the last case B registers after the open, so it misses the hide that A hears, but both
    // hear the close.
    const Case cases[] = {
        {"init completes on the first update", {"init A", "update"}, {"A:init"}},
        {"nothing before an update", {"init A", "open", "close"}, {}},
        {"init first, then hide and show, in one update",
         {"init A", "open", "close", "update"},
         {"A:init", "A:hidden", "A:shown"}},
        {"overlay across frames",
         {"init A", "update", "open", "update", "close", "update"},
         {"A:init", "A:hidden", "A:shown"}},
        {"opening twice hides once", {"init A", "open", "open", "update"}, {"A:init", "A:hidden"}},
        {"closing a closed overlay says nothing", {"init A", "update", "close", "update"}, {"A:init"}},
        {"overlay before initialising is refused", {"open", "init A", "update"}, {"A:init"}},
        {"initialising twice hears both, each from its own init on",
         {"init A", "open", "init B", "close", "update"},
         {"A:init", "A:hidden", "B:init", "A:shown", "B:shown"}},
    };
    for (const Case& c : cases) {
        testing::LogCapture quiet;
        SocialService social;
        Recorder recorder;
        for (const std::string& step : c.script) {
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test; "init B" then leaves "B" from index 5.
            if (step.rfind("init ", 0) == 0) {
                std::string who = step.substr(5);
                social.Initialize(recorder.Init(who), recorder.Hide(who));
            } else if (step == "open") {
                social.OpenOverlay();
            } else if (step == "close") {
                social.CloseOverlay();
            } else if (step == "update") {
                social.Update();
            }
        }
        EXPECT_EQ(recorder.calls, c.calls) << c.what;
    }
}

TEST(SocialService, IsInitializedOnlyAfterTheFirstUpdate) {
    testing::LogCapture quiet;
    SocialService social;
    social.Initialize(nullptr, nullptr);
    EXPECT_FALSE(social.IsInitialized());
    social.Update();
    EXPECT_TRUE(social.IsInitialized());
    social.OpenOverlay();  // absent callbacks are simply skipped
    social.Update();
    // The overlay state is kept even when nobody listens for it.
    EXPECT_TRUE(social.IsOverlayOpen());
}

}  // namespace
}  // namespace engine
