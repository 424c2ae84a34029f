// `--watch`: the running level follows edits of its scene file on a temporary copy of the
// fixture content, and refuses a broken edit.
#include <gtest/gtest.h>

#include <fstream>

#include "FixtureContent.h"
#include "engine/core/Log.h"
#include "engine/runtime/ReloadNotice.h"
#include "engine/scene/SceneReloader.h"
#include "engine/ui/Label.h"
#include "tests/support/TempDir.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

constexpr float kDt = 0.02f;

// Apart from the x of the wall the text is always the same, so a test knows exactly what an edit
// changed. std::to_string writes 5 as 5.000000, which is a valid JSON number.
std::string LevelWithWallAt(float x) {
    return R"({"objects": [{"name": "Wall", "position": [)" + std::to_string(x) +
           R"(, 0, 0]}, {"name": "Player", "position": [0, 0, 0]}, {"prefab": "Crate", "name": "Crate"}]})";
}

// Each test edits its own temporary copy, so the shared fixture content is never touched.
class SceneReloaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::copy(kContent, content_.Path(), fs::copy_options::recursive);
        // Replaces the copied level before the runtime starts, so the first load already shows the
        // wall at 1.
        Write(LevelWithWallAt(1));
        options_.contentDir = content_.Path();
        runtime_ = std::make_unique<Runtime>(options_);
        ASSERT_TRUE(runtime_->Boot());
        ASSERT_TRUE(runtime_->Scenes().LoadScene("Levels/Good"));
        // The load takes effect at the end of this frame, so the reloader and the notice are
        // created with the level in place.
        runtime_->Step(kDt);
        reloader_ = std::make_unique<SceneReloader>(runtime_->GetWorld(), runtime_->Scenes());
        notice_ = std::make_unique<ReloadNotice>(runtime_->GetWorld(), *reloader_);
        // Lets a second of frames pass with the file unchanged before a test makes its first edit.
        Run(1.0);
    }
    // Taken down in the reverse order of creation: the notice was given the reloader, and both
    // were given the world of the runtime.
    void TearDown() override {
        notice_.reset();
        reloader_.reset();
        runtime_.reset();
    }

    // Rewrites the level file with a modification time of its own: edits within one tick of
    // the file system's clock are still told apart.
    void Write(const std::string& text) {
        fs::path file = content_ / "scenes" / "Good.json";
        std::ofstream(file) << text;
        // The counter grows with every write, so the second edit is stamped two seconds ahead and
        // the third three. Each time is later than the last, even if the clock has not moved on.
        fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(++edits_));
    }
    void Run(double seconds) {
        // 1.0 / 0.02f comes out just above 50 and is cut to 50 frames.
        for (int frame = 0; frame < static_cast<int>(seconds / kDt); ++frame)
            runtime_->Step(kDt);
    }
    SceneObject* Find(const char* path) { return runtime_->GetWorld().FindByPath(path); }
    bool NoticeShown() { return Find("/ReloadNotice/Strip")->ActiveInHierarchy(); }
    std::string NoticeText() { return Find("/ReloadNotice/Strip/Text")->GetComponent<Label>()->text; }

    test_support::TempDir content_{"watch"};
    RuntimeOptions options_ = FixtureRunOptions();
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<SceneReloader> reloader_;
    std::unique_ptr<ReloadNotice> notice_;
    int edits_ = 0;
};

// The player is moved away from where the file puts them. After the reload the wall follows the
// file, while the player keeps the position and heading they had in the running game.
TEST_F(SceneReloaderTest, AChangedWallMovesAndThePlayerStaysWhereTheyStood) {
    ASSERT_NE(Find("/Wall"), nullptr);
    EXPECT_FLOAT_EQ(Find("/Wall")->Position().x, 1.0f);
    Find("/Player")->SetPosition(Vec3{3, 0, 4});
    Find("/Player")->SetEulerAngles(Vec3{0, 90, 0});

    Write(LevelWithWallAt(5));
    Run(1.0);

    // Looked up again after the reload, because a pointer taken before it may belong to the
    // replaced level.
    ASSERT_NE(Find("/Wall"), nullptr);
    EXPECT_FLOAT_EQ(Find("/Wall")->Position().x, 5.0f);
    Vec3 stood = Find("/Player")->Position();
    EXPECT_NEAR(stood.x, 3.0f, 1e-4f);
    EXPECT_NEAR(stood.z, 4.0f, 1e-4f);
    EXPECT_NEAR(Find("/Player")->EulerAngles().y, 90.0f, 1e-2f);
    EXPECT_NE(Find("/Crate/Lid"), nullptr);
    EXPECT_FALSE(NoticeShown());
}

// A refused edit has to leave the running level itself in place. The scene and the wall are
// therefore compared by address, which a level rebuilt from the old text would not pass.
TEST_F(SceneReloaderTest, ABrokenEditIsReportedAndTheLevelKeepsRunning) {
    SceneObject* wall = Find("/Wall");
    Scene* level = runtime_->GetWorld().ActiveScene();
    log::TakeLines();

    // The text breaks off inside the position, as a file saved half-written would.
    Write(R"({"objects": [{"name": "Wall", "position": [7, 0)");
    Run(1.0);

    bool reported = false;
    for (const log::Line& line : log::TakeLines())
        reported |= line.text.find("Reload of") != std::string::npos &&
                    line.text.find("Good.json") != std::string::npos && line.level == log::Level::Error;
    EXPECT_TRUE(reported);
    ASSERT_TRUE(NoticeShown());
    // rfind with position 0 can only match at the very start, so this asks whether the text begins
    // with these words.
    EXPECT_EQ(NoticeText().rfind("Reload of ", 0), 0u) << NoticeText();
    EXPECT_NE(NoticeText().find("Good.json"), std::string::npos) << NoticeText();
    EXPECT_EQ(runtime_->GetWorld().ActiveScene(), level);
    EXPECT_EQ(Find("/Wall"), wall);
    EXPECT_FLOAT_EQ(wall->Position().x, 1.0f);

    // Mended, the file loads again.
    Write(LevelWithWallAt(2));
    // The failure must not stop the watching: the next good edit loads and also hides the notice.
    Run(1.0);
    ASSERT_NE(Find("/Wall"), nullptr);
    EXPECT_FLOAT_EQ(Find("/Wall")->Position().x, 2.0f);
    EXPECT_FALSE(NoticeShown());
}

TEST(ReloadNoticeText, ALongOrBrokenFaultIsCutToValidText) {
    struct Case {
        const char* name;
        std::string failure;
        std::string shown;
    };
    const std::string a320(320, 'a');
    // The limit is 320 bytes, and the three dots come on top of it. In the fourth row the é takes
    // bytes 320 and 321, so a plain cut at 320 would keep half of it; 319 bytes remain. The stray
    // byte 0xff becomes U+FFFD, the replacement character.
    const Case cases[] = {
        {"short, as it is", "Reload of a.json failed: x", "Reload of a.json failed: x"},
        {"exactly the limit", a320, a320},
        {"one byte over", a320 + "b", a320 + "..."},
        // "é" is two bytes; the cut falls between them, so the whole letter goes.
        {"cut inside a letter", std::string(319, 'a') + "\xc3\xa9z", std::string(319, 'a') + "..."},
        {"bytes that are not text", "bad \xff name", "bad \xef\xbf\xbd name"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReloadNotice::ShownText(c.failure), c.shown) << c.name;
}

}  // namespace
}  // namespace engine::test
