/*
 * Reads a recorded play from text and builds the lines such a text is made of. ParseReplay pulls
 * lines from LineReader, checks the format and version lines itself, and hands each later line as
 * a Words cursor to ReplayReader, which keeps the state that spans lines: the current frame time,
 * the inputs waiting for a frame and the entry total. A malformed line is thrown as LineError and
 * becomes one message with its line number. The replay_line functions write tags and field orders
 * that ReplayReader reads, so the two must change together.
 */
#include "engine/drive/ReplayFile.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/FloatText.h"
#include "engine/core/Json.h"
#include "engine/core/QuotedWord.h"

namespace engine {

std::string_view BuildVersion() {
    return CLASPRIG_BUILD_VERSION;
}

namespace {

const char* PointerWord(PointerEvent::Type type) {
    switch (type) {
        case PointerEvent::Type::Down:
            return "down";
        case PointerEvent::Type::Move:
            return "move";
        case PointerEvent::Type::Up:
            return "up";
    }
    // Reached only by a value outside the three enumerators.
    return "move";
}

// ParseReplay catches just this type and adds the line number, so messages thrown with it should
// not name the line themselves.
class LineError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One line split into its first words and the text after them (a path may hold spaces).
class Words {
  public:
    // Copies nothing: the words handed out point into the line, which LineReader overwrites on its
    // next read. Text that must last is copied into a std::string by the caller.
    explicit Words(std::string_view line) : rest_(line) {}

    std::string_view Next(const char* what) {
        while (!rest_.empty() && rest_.front() == ' ')
            rest_.remove_prefix(1);
        if (rest_.empty()) throw LineError(std::string("missing ") + what);
        std::size_t space = rest_.find(' ');
        std::string_view word = rest_.substr(0, space);
        // Drops exactly one space after the word, so Rest starts right behind it and any further
        // spaces belong to the text. In "j 1 0 Left  Stick" the path keeps both inner spaces.
        rest_ = space == std::string_view::npos ? std::string_view{} : rest_.substr(space + 1);
        return word;
    }
    std::string_view Rest(const char* what) {
        if (rest_.empty()) throw LineError(std::string("missing ") + what);
        return rest_;
    }
    void End() {
        // Called after the last field of a line with a fixed number of fields, so that extra words
        // are refused rather than ignored.
        if (!rest_.empty()) throw LineError("unexpected text " + QuotedWord(rest_));
    }

    float Float(const char* what) {
        std::string_view word = Next(what);
        std::optional<float> value = ParseFloat(word);
        if (!value) throw LineError(std::string(what) + " must be a number, got " + QuotedWord(word));
        return *value;
    }
    long long Count(const char* what) {
        std::string_view word = Next(what);
        long long value = 0;
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        // from_chars stops at the first character it cannot use, so the end test is what refuses
        // 12x.
        if (ec != std::errc() || end != word.data() + word.size() || value < 0)
            throw LineError(std::string(what) + " must be a whole number, got " + QuotedWord(word));
        return value;
    }
    std::uint64_t Hex(const char* what) {
        std::string_view word = Next(what);
        std::uint64_t value = 0;
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
        // Sixteen digits fill 64 bits. The length test also refuses longer words padded with
        // zeros, which from_chars would accept.
        if (ec != std::errc() || end != word.data() + word.size() || word.size() > 16)
            throw LineError(std::string(what) + " must be hex digits, got " + QuotedWord(word));
        return value;
    }

  private:
    std::string_view rest_;
};

std::pair<std::string, PrefEntry> ParseStore(std::string_view text) {
    // With exceptions turned off, bad JSON comes back as a discarded value. That is not an array,
    // so it ends in the same error as a wrong shape.
    Json entry = Json::parse(text, nullptr, false);
    if (!entry.is_array() || entry.size() != 3 || !entry[0].is_string() || !entry[1].is_string())
        throw LineError("store takes [\"KEY\",\"int\"|\"text\",VALUE]");
    PrefEntry value;
    // A number beyond a 64-bit signed integer would wrap round (18446744073709551615 read as -1).
    const bool fitsInt = entry[2].is_number_integer() &&
                         (!entry[2].is_number_unsigned() ||
                          entry[2].get<std::uint64_t>() <=
                              static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
    // Tested before the general type error so that a number that is merely too large gets a
    // message of its own.
    if (entry[1] == "int" && entry[2].is_number_integer() && !fitsInt)
        throw LineError("store value " + entry[2].dump() + " is beyond a 64-bit integer");
    if (entry[1] == "int" && fitsInt) {
        value.kind = PrefKind::Int;
        value.integer = entry[2].get<std::int64_t>();
    } else if (entry[1] == "text" && entry[2].is_string()) {
        value.text = entry[2].get<std::string>();
    } else {
        throw LineError("store takes an integer for int and a string for text");
    }
    return {entry[0].get<std::string>(), std::move(value)};
}

PointerEvent ParsePointer(Words& words) {
    PointerEvent event{};
    std::string_view type = words.Next("pointer type");
    if (type == "down") {
        event.type = PointerEvent::Type::Down;
    } else if (type == "move") {
        event.type = PointerEvent::Type::Move;
    } else if (type == "up") {
        event.type = PointerEvent::Type::Up;
    } else {
        throw LineError("pointer type must be down, move or up, got " + QuotedWord(type));
    }
    event.finger = static_cast<int>(words.Count("finger"));
    event.position.x = words.Float("X");
    event.position.y = words.Float("Y");
    words.End();
    return event;
}

// Reads the body lines in order; the header and the end are checked by the caller.
class ReplayReader {
  public:
    explicit ReplayReader(Replay& replay) : replay_(replay) {}

    // True when the line was the end line.
    bool Line(std::string_view tag, Words& words) {
        if (tag == "store") {
            // Counted before parsing, so an entry over the limit is refused without being built.
            CountEntry();
            replay_.store.push_back(ParseStore(words.Rest("store entry")));
        } else if (tag == "seed") {
            replay_.seed = static_cast<std::uint64_t>(words.Count("seed"));
            words.End();
        } else if (tag == "clip") {
            replay_.clipStart = words.Count("first frame");
            words.End();
            // FramesSoFar adds the clip's start to at most kMaxReplayFrames frames; this bound
            // keeps that sum within a long long.
            if (*replay_.clipStart > std::numeric_limits<long long>::max() - kMaxReplayFrames)
                throw LineError("first frame " + std::to_string(*replay_.clipStart) + " is beyond any play");
        } else if (tag == "dt") {
            // Holds for every later frame until another dt line changes it; frames before the
            // first dt line get 1/60 of a second.
            deltaTime_ = words.Float("frame time");
            if (deltaTime_ < 0 || deltaTime_ > 1) throw LineError("frame time must be between 0 and 1");
            words.End();
        } else if (tag == "p") {
            Queue({ReplayInput::Kind::Pointer, ParsePointer(words), {}, {}});
        } else if (tag == "k") {
            std::string key(words.Next("key"));
            words.End();
            Queue({ReplayInput::Kind::Key, {}, {}, std::move(key)});
        } else if (tag == "j" || tag == "l") {
            // Both kinds share one layout, X, Y and then the path, and differ only in the kind the
            // tag selects.
            ReplayInput input{tag == "j" ? ReplayInput::Kind::Stick : ReplayInput::Kind::Drag, {}, {}, {}};
            input.value.x = words.Float("X");
            input.value.y = words.Float("Y");
            input.text = std::string(words.Rest("path"));
            Queue(std::move(input));
        } else if (tag == "load") {
            ReplayInput input{ReplayInput::Kind::Load, {}, {}, {}};
            std::string_view mode = words.Next("load mode");
            if (mode != "single" && mode != "additive")
                throw LineError("load mode must be single or additive, got " + QuotedWord(mode));
            input.additive = mode == "additive";
            input.text = std::string(words.Rest("scene"));
            Queue(std::move(input));
        } else if (tag == "f") {
            long long count = words.Count("frame count");
            words.End();
            // A run of no frames would leave the waiting inputs without a frame to go to.
            if (count == 0) throw LineError("frame count must be at least 1");
            // Written as a subtraction because adding a huge count to the frames already held
            // could overflow.
            if (count > kMaxReplayFrames - static_cast<long long>(replay_.frames.size()))
                throw LineError("the play runs past " + std::to_string(kMaxReplayFrames) +
                                " frames, the most a recorded play holds");
            for (long long i = 0; i < count; ++i) {
                // Only the first frame of the run gets the waiting inputs: a pointer press
                // followed by "f 3" gives one frame with the press and two with none. The clear
                // puts the moved-from vector back into a known empty state for the next turn.
                replay_.frames.push_back({deltaTime_, std::move(pending_)});
                pending_.clear();
            }
        } else if (tag == "c") {
            ReplayCheck check;
            check.frame = words.Count("frame");
            check.hash = words.Hex("hash");
            words.End();
            // A check must stand right after the frames it covers, so its number has to equal the
            // count reached. In a clip starting at 100, a check after 20 frames names 120.
            if (check.frame != FramesSoFar())
                throw LineError("the check names frame " + std::to_string(check.frame) + " but " +
                                std::to_string(FramesSoFar()) + " frames were run before it");
            CountEntry();
            replay_.checks.push_back(std::move(check));
        } else if (tag == "o" || tag == "x") {
            // These lines carry no frame of their own; they belong to the latest check, so one has
            // to exist already.
            if (replay_.checks.empty()) throw LineError("a state part before any check");
            CountEntry();
            if (tag == "o") {
                std::uint64_t digest = words.Hex("digest");
                replay_.checks.back().changed.push_back({std::string(words.Rest("name")), digest});
            } else {
                replay_.checks.back().gone.emplace_back(words.Rest("name"));
            }
        } else if (tag == "end") {
            long long frames = words.Count("frame count");
            replay_.finalHash = words.Hex("hash");
            words.End();
            // Inputs reach the replay only through an f line, so any still waiting here would be
            // lost silently.
            if (!pending_.empty()) throw LineError("input after the last frame");
            if (frames != FramesSoFar())
                throw LineError("the end names " + std::to_string(frames) + " frames but the file holds " +
                                std::to_string(FramesSoFar()));
            return true;
        } else {
            throw LineError("unknown line " + QuotedWord(tag));
        }
        return false;
    }

  private:
    void Queue(ReplayInput input) {
        CountEntry();
        pending_.push_back(std::move(input));
    }
    void CountEntry() {
        // The total is shared by store entries, inputs, checks and state parts, and bounds how
        // much a file can make the reader hold. Exactly kMaxReplayEntries entries pass; the next
        // one is refused.
        if (++entries_ > kMaxReplayEntries)
            throw LineError("the play holds more than " + std::to_string(kMaxReplayEntries) +
                            " inputs, checks and store entries, the most a recorded play holds");
    }

    // Frames of the play so far; a clip's count from the frame it starts at.
    long long FramesSoFar() const {
        return replay_.clipStart.value_or(0) + static_cast<long long>(replay_.frames.size());
    }

    Replay& replay_;
    float deltaTime_ = 1.0f / 60.0f;
    // Inputs read since the last f line, in file order.
    std::vector<ReplayInput> pending_;
    std::size_t entries_ = 0;
};

// Reads the file a line at a time through one buffer of the longest line allowed, so a longer
// line is refused without being read whole.
class LineReader {
  public:
    // The extra byte is for the terminating null that getline writes, so a line of exactly
    // kMaxReplayLineBytes still fits.
    explicit LineReader(std::istream& in) : in_(in), buffer_(kMaxReplayLineBytes + 1) {}

    // The next line without its end, or nullopt at the end of the input.
    std::optional<std::string_view> Next() {
        in_.getline(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        const auto length = static_cast<std::size_t>(in_.gcount());
        // getline fails with a full buffer only when more text follows on the same line. A line of
        // exactly the limit passes, because its newline is also counted and length is then one
        // more than the limit.
        if (in_.fail() && !in_.eof() && length == kMaxReplayLineBytes)
            throw LineError("the line is longer than " + std::to_string(kMaxReplayLineBytes) + " bytes");
        // An empty line is not the end of the input: its newline makes length 1. Only a read that
        // takes nothing at all stops the loop.
        if (length == 0 && in_.fail()) return std::nullopt;
        // gcount counts the line's end, which getline takes away; the last line may have none.
        std::string_view line(buffer_.data(), in_.eof() ? length : length - 1);
        // Accepts files with CRLF line ends; just one carriage return is removed.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }

  private:
    std::istream& in_;
    std::vector<char> buffer_;
};

}  // namespace

std::optional<Replay> ParseReplay(std::istream& in, std::string& error) {
    Replay replay;
    ReplayReader reader(replay);
    LineReader lines(in);
    long long number = 1;  // of the line being read, so that a line refused as too long is named
    bool ended = false;
    try {
        // number advances only after a line has been handled, so an exception from reading or
        // parsing still finds it on the line at fault.
        for (std::optional<std::string_view> line; (line = lines.Next()); ++number) {
            // Even an empty line after the end line is refused.
            if (ended) throw LineError("text after the end line");
            if (number == 1) {
                if (*line != kReplayFormat)
                    throw LineError("not a recorded play (expected \"" + std::string(kReplayFormat) + "\")");
                continue;
            }
            Words words(*line);
            // A blank line has no tag, so it fails here as a missing line kind.
            std::string_view tag = words.Next("line kind");
            if (number == 2) {
                if (tag != "version") throw LineError("expected the build's version");
                replay.version = std::string(words.Rest("version"));
                continue;
            }
            ended = reader.Line(tag, words);
        }
        // number is still 1 only if no line was read.
        if (number == 1) throw LineError("the file is empty");
        --number;  // the last line
        if (!ended) throw LineError("the file stops before its end line (cut short?)");
    } catch (const LineError& e) {
        // error is written on failure only; after a success the caller's string is unchanged.
        error = "line " + std::to_string(number) + ": " + e.what();
        return std::nullopt;
    }
    return replay;
}

namespace replay_line {

std::string Store(const std::string& key, const PrefEntry& entry) {
    // A braced list of three values becomes a JSON array, the shape ParseStore expects.
    Json value =
        entry.kind == PrefKind::Int ? Json{key, "int", entry.integer} : Json{key, "text", entry.text};
    // JSON escapes line breaks, so a key or text containing them still fits on one line. The
    // replace handler writes U+FFFD for invalid UTF-8, where the default handler would throw.
    return "store " + value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The reader accepts only values from 0 to 1.
std::string DeltaTime(float dt) {
    return "dt " + ShortestText(dt);
}

// The finger comes before the position, the order ParsePointer reads.
std::string Pointer(const PointerEvent& event) {
    return std::string("p ") + PointerWord(event.type) + ' ' + std::to_string(event.finger) + ' ' +
           ShortestText(event.position.x) + ' ' + ShortestText(event.position.y);
}

// Written bare and read back as a single word, so the key must not be empty or contain a space.
std::string Key(std::string_view key) {
    return "k " + std::string(key);
}

// The path comes last because the reader takes everything behind the two numbers as the path,
// spaces included.
std::string Stick(std::string_view path, Vec2 value) {
    return "j " + ShortestText(value.x) + ' ' + ShortestText(value.y) + ' ' + std::string(path);
}

std::string Drag(std::string_view path, Vec2 delta) {
    return "l " + ShortestText(delta.x) + ' ' + ShortestText(delta.y) + ' ' + std::string(path);
}

// The mode is always written, so a scene whose own name begins with "single" or "additive" is read
// back correctly: "load single additive" is the scene additive in single mode.
std::string Load(std::string_view scene, bool additive) {
    return std::string("load ") + (additive ? "additive " : "single ") + std::string(scene);
}

// count must be at least 1, since the reader refuses 0.
std::string Frames(long long count) {
    return "f " + std::to_string(count);
}

// In a clip, frame includes the frame the clip starts at, not just the frames written to the file.
std::string Check(long long frame, std::uint64_t hash) {
    return "c " + std::to_string(frame) + ' ' + HashText(hash);
}

// Belongs after the Check line it describes, as does Gone. The digest goes first so that the name
// can hold spaces.
std::string Changed(const StatePart& part) {
    return "o " + HashText(part.digest) + ' ' + part.name;
}

std::string Gone(std::string_view name) {
    return "x " + std::string(name);
}

std::string Clip(long long firstFrame) {
    return "clip " + std::to_string(firstFrame);
}

// frames follows the same counting as Check: a clip starting at 100 with 50 frames ends with 150.
std::string End(long long frames, std::uint64_t hash) {
    return "end " + std::to_string(frames) + ' ' + HashText(hash);
}

}  // namespace replay_line
}  // namespace engine
