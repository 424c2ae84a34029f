// The parts of the shared vocabulary that other code picks by position or by shared value.

#include <gtest/gtest.h>

#include <string>

#include "game/core/AudioKey.h"
#include "game/core/LocalizeTerm.h"

namespace {

TEST(Vocabulary, TermsKeepTheirDeclarationOrderForPickingByPosition) {
    const char* keys[] = {"chapter", "on",      "off",      "done", "you_escaped", "escaped2", "bot",
                          "you",     "you_win", "you_lose", "draw", "3win",        "playing"};
    ASSERT_EQ(std::size(keys), LocalizeTerm::kCount);
    for (std::size_t i = 0; i < LocalizeTerm::kCount; ++i)
        EXPECT_EQ(LocalizeTerm::At(i), keys[i]) << i;
    // The menu's switch labels and the win panel's ending lines are picked this way.
    EXPECT_EQ(&LocalizeTerm::At(1), &LocalizeTerm::on);
    EXPECT_EQ(&LocalizeTerm::At(2), &LocalizeTerm::off);
    EXPECT_EQ(&LocalizeTerm::At(4), &LocalizeTerm::escaped);
    EXPECT_EQ(&LocalizeTerm::At(5), &LocalizeTerm::escaped2);
    EXPECT_EQ(LocalizeTerm::At(LocalizeTerm::kCount), "");
}

TEST(Vocabulary, MusicAndEffectKeysShareTheirFirstValues) {
    EXPECT_EQ(static_cast<int>(AudioKey::Bg_High), static_cast<int>(AudioKey::Alert));
    EXPECT_EQ(static_cast<int>(AudioKey::Bg_Normal), static_cast<int>(AudioKey::Brick_Rolling));
}

}  // namespace
