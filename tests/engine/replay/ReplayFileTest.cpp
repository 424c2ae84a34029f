// The recorded-play file: what a well-formed file holds once read, and every kind of damage
// refused with the line it is on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/drive/ReplayFile.h"
#include "engine/drive/ReplayRecorder.h"
#include "tests/support/TempDir.h"

namespace {

// A short play: two frames at 1/50 s, a tap and a held stick before the first, a key and a
// drag before the second, a check after the second.
const std::string kHeader = "clasprig-replay 1\nversion 0.1\nseed 42\n";
// An input line belongs to the first frame made by the next f line, so the tap and the stick go to
// frame 1, and the key, drag and load to frame 2. The o and x lines attach to the check above
// them, and the count on the end line must match the frames read, here 1 + 1 = 2.
const std::string kBody =
    "store [\"PlayerData\",\"text\",\"{}\"]\n"
    "store [\"Volume\",\"int\",7]\n"
    "dt 0.02\n"
    "p down 1000 960.5 540\n"
    "p up 1000 960.5 540\n"
    "j 0 1 /Player/Touch/Joystick\n"
    "f 1\n"
    "k F1\n"
    "l 12 -3 /Player/Touch/Look Area\n"
    "load additive _Game/Scenes/Sandbox\n"
    "f 1\n"
    "c 2 00000000000000ff\n"
    "o 0000000000000abc /Player\n"
    "x /Menu\n"
    "end 2 00000000000000ff\n";

// Reads from memory through the same stream entry point that files use. A refused play gives an
// empty optional and leaves its message in error.
std::optional<engine::Replay> Parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return engine::ParseReplay(in, error);
}

TEST(ReplayFileTest, AWellFormedFileReadsBackEveryFact) {
    std::string error;
    auto replay = Parse(kHeader + kBody, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->version, "0.1");
    EXPECT_EQ(replay->seed, 42u);
    ASSERT_EQ(replay->store.size(), 2u);
    EXPECT_EQ(replay->store[0].first, "PlayerData");
    EXPECT_EQ(replay->store[0].second.text, "{}");
    EXPECT_EQ(replay->store[1].second.kind, engine::PrefKind::Int);
    EXPECT_EQ(replay->store[1].second.integer, 7);
    ASSERT_EQ(replay->frames.size(), 2u);
    EXPECT_FLOAT_EQ(replay->frames[0].deltaTime, 0.02f);

    // The tap is two inputs, a down and an up with the same finger, so with the stick there are
    // three, kept in file order.
    const auto& first = replay->frames[0].inputs;
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].kind, engine::ReplayInput::Kind::Pointer);
    EXPECT_EQ(first[0].pointer.type, engine::PointerEvent::Type::Down);
    EXPECT_EQ(first[0].pointer.finger, 1000);
    EXPECT_FLOAT_EQ(first[0].pointer.position.x, 960.5f);
    EXPECT_EQ(first[1].pointer.type, engine::PointerEvent::Type::Up);
    EXPECT_EQ(first[2].kind, engine::ReplayInput::Kind::Stick);
    EXPECT_EQ(first[2].text, "/Player/Touch/Joystick");
    EXPECT_FLOAT_EQ(first[2].value.y, 1.0f);

    const auto& second = replay->frames[1].inputs;
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].text, "F1");
    EXPECT_EQ(second[1].kind, engine::ReplayInput::Kind::Drag);
    EXPECT_EQ(second[1].text, "/Player/Touch/Look Area");  // a path keeps its spaces
    EXPECT_FLOAT_EQ(second[1].value.x, 12.0f);
    EXPECT_EQ(second[2].kind, engine::ReplayInput::Kind::Load);
    EXPECT_TRUE(second[2].additive);

    // Hashes and digests are hex without a prefix, so 00000000000000ff reads as 0xff. The o line
    // lands in changed and the x line in gone, both on the one check.
    ASSERT_EQ(replay->checks.size(), 1u);
    EXPECT_EQ(replay->checks[0].frame, 2);
    EXPECT_EQ(replay->checks[0].hash, 0xffu);
    ASSERT_EQ(replay->checks[0].changed.size(), 1u);
    EXPECT_EQ(replay->checks[0].changed[0].name, "/Player");
    EXPECT_EQ(replay->checks[0].changed[0].digest, 0xabcu);
    EXPECT_EQ(replay->checks[0].gone, std::vector<std::string>{"/Menu"});
    EXPECT_EQ(replay->finalHash, 0xffu);
    // With no clip line the start stays empty, which tells a whole play from a clip.
    EXPECT_FALSE(replay->clipStart);
}

// Writer and reader are tested against each other with values that are easy to lose: quotes and a
// line break in a store text, a space in a path, fractions with no exact decimal form and hashes
// using all sixteen hex digits. The writers return a line without its line break, so one is added
// after each.
TEST(ReplayFileTest, LinesWrittenByTheRecorderReadBackExactly) {
    const engine::PointerEvent tap{engine::PointerEvent::Type::Move, 3, {0.1f, 1079.99f}};
    const float awkward = 1.0f / 3.0f;
    std::string text =
        kHeader +
        engine::replay_line::Store("Name", engine::PrefEntry{engine::PrefKind::Text, "a \"b\"\n", 0}) + "\n" +
        engine::replay_line::DeltaTime(awkward) + "\n" + engine::replay_line::Pointer(tap) + "\n" +
        engine::replay_line::Stick("/Stick", {awkward, -awkward}) + "\n" + engine::replay_line::Frames(3) +
        "\n" + engine::replay_line::Check(3, 0x0123456789abcdefull) + "\n" +
        engine::replay_line::Changed({"/A B", 0xfedcba9876543210ull}) + "\n" +
        engine::replay_line::End(3, 7) + "\n";
    std::string error;
    auto replay = Parse(text, error);
    ASSERT_TRUE(replay) << error << "\n" << text;
    EXPECT_EQ(replay->store[0].second.text, "a \"b\"\n");
    ASSERT_EQ(replay->frames.size(), 3u);
    // Plain equality is used because EXPECT_FLOAT_EQ would let the last few bits differ. Looking
    // at the third frame also shows that "f 3" gives the frame time to each frame it makes.
    EXPECT_EQ(replay->frames[2].deltaTime, awkward);  // bit for bit
    // Both inputs stand before "f 3", and they land on the first of its three frames.
    const auto& inputs = replay->frames[0].inputs;
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].pointer.type, engine::PointerEvent::Type::Move);
    EXPECT_EQ(inputs[0].pointer.finger, 3);
    EXPECT_EQ(inputs[0].pointer.position.y, 1079.99f);
    EXPECT_EQ(inputs[1].value.x, awkward);
    EXPECT_EQ(inputs[1].value.y, -awkward);
    EXPECT_EQ(replay->checks[0].hash, 0x0123456789abcdefull);
    EXPECT_EQ(replay->checks[0].changed[0].name, "/A B");
    EXPECT_EQ(replay->checks[0].changed[0].digest, 0xfedcba9876543210ull);
    EXPECT_EQ(replay->finalHash, 7u);
}

TEST(ReplayFileTest, DamagedFilesAreRefusedWithTheLineNumber) {
    struct Case {
        const char* what;
        std::string text;
        // Only the start of the expected message, so a case may leave out the details that follow.
        const char* error;
    };
    const Case cases[] = {
        {"empty", "", "line 1: the file is empty"},
        {"another kind of file", "hello\n", "line 1: not a recorded play"},
        {"no version", "clasprig-replay 1\nseed 4\n", "line 2: expected the build's version"},
        {"cut short", kHeader + "dt 0.02\nf 10\n", "line 5: the file stops before its end line"},
        {"bad frame count", kHeader + "f ten\nend 0 0\n", "line 4: frame count must be a whole number"},
        {"no frames", kHeader + "f 0\nend 0 0\n", "line 4: frame count must be at least 1"},
        {"bad pointer", kHeader + "p sideways 0 1 2\n", "line 4: pointer type must be down, move or up"},
        {"pointer without Y", kHeader + "p down 0 1\n", "line 4: missing Y"},
        {"pointer with more", kHeader + "p down 0 1 2 3\n", "line 4: unexpected text"},
        {"number not finite", kHeader + "j nan 0 /Stick\n", "line 4: X must be a number"},
        {"stick without path", kHeader + "j 0 0\n", "line 4: missing path"},
        {"frame time too long", kHeader + "dt 5\n", "line 4: frame time must be between 0 and 1"},
        {"bad load", kHeader + "load sometimes Home\n", "line 4: load mode must be single or additive"},
        {"check out of step", kHeader + "f 2\nc 5 ff\n", "line 5: the check names frame 5 but 2 frames"},
        {"bad hash", kHeader + "f 1\nc 1 xyz\n", "line 5: hash must be hex digits"},
        {"part before any check", kHeader + "o ff /A\n", "line 4: a state part before any check"},
        {"bad store", kHeader + "store {\"k\":1}\n", "line 4: store takes"},
        {"store kind and value disagree", kHeader + "store [\"K\",\"int\",\"x\"]\n",
         "line 4: store takes an integer"},
        {"unknown line", kHeader + "zz 1\n", "line 4: unknown line \"zz\""},
        {"end miscounts", kHeader + "f 2\nend 3 0\n", "line 5: the end names 3 frames but the file holds 2"},
        {"input after the last frame", kHeader + "k F1\nend 0 0\n", "line 5: input after the last frame"},
        {"text after the end", kHeader + "end 0 0\nf 1\n", "line 5: text after the end line"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.text, error)) << c.what;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" test; the line number is therefore always compared.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
    }
}

// An input without end, as a huge file is read: `head` once, then `repeated` for ever.
class EndlessInput : public std::streambuf {
  public:
    // The block is filled with whole copies, so no line is broken where one block ends and the
    // next begins: "k F1\n" is 5 bytes and gives 13108 copies, 65540 bytes. An empty repeated text
    // would keep this loop running for ever.
    EndlessInput(std::string head, const std::string& repeated) : head_(std::move(head)) {
        while (block_.size() < 65536)
            block_ += repeated;
    }

  protected:
    // The stream calls this whenever its buffer is used up. The first call hands out the head, and
    // each later one hands out the same block again. End of file is never returned, so only a
    // limit in the parser can end the read. Both strings must hold at least one character, since
    // next[0] is returned.
    int_type underflow() override {
        std::string& next = headRead_ ? block_ : head_;
        headRead_ = true;
        setg(next.data(), next.data(), next.data() + next.size());
        return traits_type::to_int_type(next[0]);
    }

  private:
    // The stream's read pointers point straight into these strings, so they must not change once
    // reading has begun.
    std::string head_, block_;
    bool headRead_ = false;
};

// Returns the refusal message. A parser that gathered all its input before checking it would never
// come back from this call.
std::string ParseEndless(const std::string& head, const std::string& repeated) {
    EndlessInput source(head, repeated);
    std::istream in(&source);
    std::string error;
    EXPECT_FALSE(engine::ParseReplay(in, error));
    return error;
}

// Files that would take the memory if they were stored before they were checked: each is
// refused at the line that goes past the limit, quoting at most the start of a bad word.
TEST(ReplayFileTest, FilesBeyondTheLimitsAreRefusedAtTheLineThatPassesThem) {
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"a huge frame count", kHeader + "f 4294967295\nend 4294967295 0\n",
         "line 4: the play runs past 1296000 frames, the most a recorded play holds"},
        {"frame counts that add up past the limit", kHeader + "f 1000000\nf 296000\nf 1\n",
         "line 6: the play runs past 1296000 frames"},
        {"a store value beyond 64 bits", kHeader + "store [\"K\",\"int\",18446744073709551615]\n",
         "line 4: store value 18446744073709551615 is beyond a 64-bit integer"},
        {"a clip starting beyond any play", kHeader + "clip 9223372036854775807\n",
         "line 4: first frame 9223372036854775807 is beyond any play"},
        {"a long bad word", kHeader + "f " + std::string(100000, '7') + "x\n",
         "line 4: frame count must be a whole number, got \"7777777777777777777777777777777777777777...\""},
        {"a long unknown line", kHeader + std::string(100000, 'z') + "\n",
         "line 4: unknown line \"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz...\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.text, error)) << c.what;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
        // The prefix check says nothing about the rest of the message, so its length is bounded
        // too; the bad words above run to 100000 characters and more.
        EXPECT_LT(error.size(), 200u) << c.what;
    }
}

TEST(ReplayFileTest, EndlessInputIsRefusedAtTheLineThatPassesALimit) {
    EXPECT_EQ(ParseEndless(kHeader, "f 1\n"),
              "line 1296004: the play runs past 1296000 frames, the most a recorded play holds");
    EXPECT_EQ(ParseEndless(kHeader, "k F1\n"),
              "line 2000004: the play holds more than 2000000 inputs, checks and store entries, the most a "
              "recorded play holds");
    // Without a line break this is one line that never ends, so the length has to be checked while
    // the line is being read, not after.
    EXPECT_EQ(ParseEndless(kHeader, "junk"), "line 4: the line is longer than 1048576 bytes");
}

// The lowest value is one further from zero than the highest, so reading the digits as a positive
// number and then negating would overflow. The values are compared as text, just as they stand in
// the file.
TEST(ReplayFileTest, TheWholeRangeOfAStoredIntegerReadsBack) {
    for (const char* value : {"-9223372036854775808", "9223372036854775807"}) {
        std::string error;
        auto replay = Parse(kHeader + "store [\"K\",\"int\"," + value + "]\nend 0 0\n", error);
        ASSERT_TRUE(replay) << error;
        EXPECT_EQ(std::to_string(replay->store[0].second.integer), value);
    }
}

// Checks and the end line count from the start of the whole play: 1200 + 30 = 1230. The frames
// list holds only the clip's own 30.
TEST(ReplayFileTest, AClipCountsItsFramesFromWhereItStarts) {
    std::string error;
    auto clip = Parse(kHeader + "clip 1200\ndt 0.02\nf 30\nc 1230 1\nend 1230 1\n", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->clipStart, 1200);
    EXPECT_EQ(clip->frames.size(), 30u);
}

// The F9 ring keeps the header and the last minute of lines; its clip says where it starts
// and reads back as a clip, which the replayer refuses to run as a whole play.
TEST(ReplayRingTest, KeepsTheHeaderAndTheLastMinuteAsAClip) {
    engine::ReplayRing ring(60);
    ring.Header("clasprig-replay 1");
    ring.Header("version 0.1");
    ring.Header("seed 3");
    // This line is far older than the minute kept at the end, yet the frames that remain still
    // depend on it.
    ring.Body("dt 0.5", 0, 0);
    for (long long before = 0; before < 200; ++before) {
        ring.Body("f 1", before, before * 0.5);  // 100 s of play, a line a frame
        if (before == 78) {                      // a check whose parts are the first lines the minute keeps
            // The check is stamped 39.0 s, just outside the minute, and its part 39.5 s, just
            // inside. Cutting by time alone would open the clip with an o line that has no check
            // before it, which the parser refuses.
            ring.Body("c 79 1", 79, 39.0);
            ring.Body("o 2 /Player", 79, 39.5);
        }
    }
    const test_support::TempDir dir("ring");
    const auto file = dir / "ring.replay";
    // The end line names frame 200 of the whole play, so the clip's start and its frames must add
    // up to that for it to be read back.
    ASSERT_TRUE(ring.WriteClip(file, "end 200 ff"));

    std::ifstream in(file);
    std::string error;
    auto clip = engine::ParseReplay(in, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->seed, 3u);
    // The lines of the last 60 s before the newest (from 39.5 s, 79 frames in) are kept, with
    // the frame time then in effect.
    ASSERT_TRUE(clip->clipStart);
    // The newest line is at 199 * 0.5 = 99.5 s, so the minute reaches back to 39.5 s, which is the
    // line with 79 frames before it. Frames 79 to 199 remain, 121 in all.
    EXPECT_EQ(*clip->clipStart, 79);
    EXPECT_EQ(clip->frames.size(), 121u);
    EXPECT_FLOAT_EQ(clip->frames.front().deltaTime, 0.5f);
}

}  // namespace
