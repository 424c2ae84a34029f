// Which sound cues get a caption, and which side of the view their source lies on. Terms go
// through an identity translation here, so the rows read the term keys themselves.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "game/audio/CaptionRules.h"

namespace {

// One row: a cue, where the listener stands and faces, where the sound comes from, and the caption
// that should result.
struct CaptionCase {
    const char* name;
    AudioKey cue;
    // Turn about the vertical axis. At 0 the listener faces +z with +x on the right; at 90 it
    // faces +x with -z on the right.
    float listenerYawDegrees;
    engine::Vec3 listenerPosition;
    // Empty for a cue that is played without a place in the world.
    std::optional<engine::Vec3> source;
    // Empty means no caption at all, which differs from a caption that merely names no direction.
    std::optional<std::string> expected;
};

// Makes GoogleTest report a failing row by its name instead of by its bytes.
void PrintTo(const CaptionCase& row, std::ostream* out) {
    *out << row.name;
}

class CaptionOfCue : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionOfCue, NamesTheCueAndWhereItComesFrom) {
    const CaptionCase& c = GetParam();
    const ListenerPose listener{c.listenerPosition, engine::Quat::Euler(0.0f, c.listenerYawDegrees, 0.0f)};
    const auto identity = [](const std::string& term) { return term; };
    // The second argument is the captions setting, on for every row of the table.
    EXPECT_EQ(CaptionTextOf(c.cue, true, listener, c.source, identity), c.expected);
}

// Sides follow from the source's offset in the listener's own axes, height left out. For
// DoorSeenFromAsideIsAheadLeft the offset is (5, 0, 1); at yaw 90 that is 5 forward and 1 against
// the right-hand axis, so ahead and left. A source straight above the listener, (3, 2, 3) over (3,
// 0, 3), has no flat offset and so no direction. CodePanelTapHasNone does have a source, which
// shows that the cue alone decides whether there is a caption.
INSTANTIATE_TEST_SUITE_P(
    Cues, CaptionOfCue,
    ::testing::Values(
        CaptionCase{"FootstepsBehindLeft",
                    AudioKey::Grimble_Foostep,
                    0.0f,
                    {0, 0, 0},
                    engine::Vec3{-2, 0, -3},
                    "[caption_footsteps \u2014 caption_behind, caption_left]"},
        CaptionCase{"GrowlAheadRightHeightIgnored",
                    AudioKey::Grimble_Growl,
                    0.0f,
                    {0, 0, 0},
                    engine::Vec3{1, 5, 4},
                    "[caption_growl \u2014 caption_ahead, caption_right]"},
        CaptionCase{"AlertTurnedAroundIsBehindLeft",
                    AudioKey::Alert,
                    180.0f,
                    {0, 0, 0},
                    engine::Vec3{1, 0, 4},
                    "[caption_alert \u2014 caption_behind, caption_left]"},
        CaptionCase{"DoorSeenFromAsideIsAheadLeft",
                    AudioKey::Door_Open,
                    90.0f,
                    {10, 0, 0},
                    engine::Vec3{15, 0, 1},
                    "[caption_door \u2014 caption_ahead, caption_left]"},
        CaptionCase{"DoorSeenFromAsideBehindRight",
                    AudioKey::Door_Open,
                    90.0f,
                    {10, 0, 0},
                    engine::Vec3{6, 0, -2},
                    "[caption_door \u2014 caption_behind, caption_right]"},
        CaptionCase{"HandShotWithoutSourceHasNoDirection",
                    AudioKey::Clasprig_Shoot,
                    0.0f,
                    {0, 0, 0},
                    std::nullopt,
                    "[caption_hand_shot]"},
        CaptionCase{
            "HandHitTouch", AudioKey::HandHit_Touch, 0.0f, {0, 0, 0}, std::nullopt, "[caption_hand_touch]"},
        CaptionCase{
            "HandHitHold", AudioKey::HandHit_Hold, 0.0f, {0, 0, 0}, std::nullopt, "[caption_hand_hold]"},
        CaptionCase{"SourceWhereThePlayerStandsHasNoDirection",
                    AudioKey::Alert,
                    0.0f,
                    {3, 0, 3},
                    engine::Vec3{3, 2, 3},
                    "[caption_alert]"},
        CaptionCase{"CodePanelTapHasNone",
                    AudioKey::PasswordTap,
                    0.0f,
                    {0, 0, 0},
                    engine::Vec3{1, 0, 1},
                    std::nullopt},
        CaptionCase{"WrongCodeHasNone", AudioKey::PasswordWrong, 0.0f, {0, 0, 0}, std::nullopt, std::nullopt},
        CaptionCase{"SwitchHasNone", AudioKey::Switch, 0.0f, {0, 0, 0}, std::nullopt, std::nullopt}));

// The five cues here all get a caption in the table above, and the source at (1, 0, 1) would give
// each a direction, so only the setting can be what silences them.
TEST(CaptionOfCue, SettingOffShowsNothingForAnyCue) {
    const auto identity = [](const std::string& term) { return term; };
    for (AudioKey cue : {AudioKey::Grimble_Foostep, AudioKey::Grimble_Growl, AudioKey::Alert,
                         AudioKey::Door_Open, AudioKey::Clasprig_Shoot})
        EXPECT_EQ(CaptionTextOf(cue, false, ListenerPose{}, engine::Vec3{1, 0, 1}, identity), std::nullopt);
}

// Uses a translation that differs from the keys, since the identity used elsewhere would hide a
// term that skipped it.
TEST(CaptionOfCue, EveryTermGoesThroughTheTranslation) {
    const auto french = [](const std::string& term) {
        if (term == "caption_footsteps") return std::string("pas");
        if (term == "caption_behind") return std::string("derrière vous");
        if (term == "caption_right") return std::string("à droite");
        // Any other term turns into a question mark, so an unexpected lookup shows up in the
        // compared text.
        return std::string("?");
    };
    // With the default pose, x = 2 lies to the right and z = -1 behind. The brackets, dash and
    // comma are not terms and stay the same in every language.
    EXPECT_EQ(CaptionTextOf(AudioKey::Grimble_Foostep, true, ListenerPose{}, engine::Vec3{2, 0, -1}, french),
              "[pas \u2014 derrière vous, à droite]");
}

}  // namespace
