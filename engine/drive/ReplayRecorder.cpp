/*
 * Turns what happens in a running play into replay lines and hands them to a ReplayLines sink.
 * Frames are only counted as they end; whatever must stand between frames first flushes that count
 * as one "f" line, so the file keeps the order of events. As play time crosses a check point, the
 * state is captured and its differences from the previous check are written. The world's input
 * points at the recorder from construction until Finish, so the runtime and the sink must outlive
 * it.
 */
#include "engine/drive/ReplayRecorder.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void ReplayFileLines::Body(std::string line, long long, double) {
    out_ << line << '\n';
    if (line.front() == 'c') out_.flush();
}

// Ages lines against the newest one: with a limit of 60 seconds and a line arriving at 75.0, those
// stamped before 15.0 are dropped.
void ReplayRing::Body(std::string line, long long frames, double playTime) {
    body_.push_back({std::move(line), frames, playTime});
    // A check's parts go with the check they follow, so none is left at the front without it.
    auto orphanPart = [&] {
        return body_.front().line.starts_with("o ") || body_.front().line.starts_with("x ");
    };
    while (!body_.empty() && (body_.front().playTime < playTime - seconds_ || orphanPart())) {
        // A dropped frame time still governs the frames kept after it, so WriteClip puts it ahead
        // of the first kept line.
        if (body_.front().line.starts_with("dt ")) lastDeltaTime_ = body_.front().line;
        body_.pop_front();
    }
}

bool ReplayRing::WriteClip(const std::filesystem::path& file, const std::string& endLine) const {
    std::ofstream out(file);
    for (const std::string& line : header_)
        out << line << '\n';
    if (!body_.empty()) out << replay_line::Clip(body_.front().frames) << '\n';
    if (!lastDeltaTime_.empty()) out << lastDeltaTime_ << '\n';
    for (const Kept& kept : body_)
        out << kept.line << '\n';
    out << endLine << '\n';
    return static_cast<bool>(out);
}

ReplayRecorder::ReplayRecorder(Runtime& runtime, std::uint64_t seed, ReplayLines& lines)
    : runtime_(runtime), lines_(lines) {
    lines_.Header(std::string(kReplayFormat));
    lines_.Header("version " + std::string(BuildVersion()));
    lines_.Header("seed " + std::to_string(seed));
    for (const auto& [key, entry] : runtime_.Prefs().Entries())
        lines_.Header(replay_line::Store(key, entry));
    // Registered last, so the whole header is with the sink before an event can add a body line.
    runtime_.GetWorld().GetInput().SetListener(this);
}

ReplayRecorder::~ReplayRecorder() {
    Finish();
}

std::string ReplayRecorder::EndLine() const {
    return replay_line::End(frames_, CapturePlayState(runtime_.GetWorld(), runtime_.Prefs()).hash);
}

void ReplayRecorder::Finish() {
    if (!listening_) return;
    FlushFrames();
    Write(EndLine());
    runtime_.GetWorld().GetInput().SetListener(nullptr);
    listening_ = false;
}

void ReplayRecorder::Write(std::string line) {
    lines_.Body(std::move(line), frames_, playTime_);
}

// With frames_ at 137 and 37 of them unwritten, this writes "f 37" stamped with frame 100.
void ReplayRecorder::FlushFrames() {
    if (unwrittenFrames_ == 0) return;
    // Stamped with the frames before it, as every other line is with the frames before it runs.
    lines_.Body(replay_line::Frames(unwrittenFrames_), frames_ - unwrittenFrames_, playTime_);
    unwrittenFrames_ = 0;
}

void ReplayRecorder::Input(std::string line) {
    // The game makes such input again when the frame is replayed, so a recorded copy would apply
    // it twice.
    if (inFrame_) return;
    FlushFrames();
    Write(std::move(line));
}

void ReplayRecorder::OnFrameBegin(float unscaledDeltaTime) {
    // deltaTime_ starts at -1, so the first frame writes its time. The older frames are flushed
    // first to stay under the old value.
    if (unscaledDeltaTime != deltaTime_) {
        FlushFrames();
        deltaTime_ = unscaledDeltaTime;
        Write(replay_line::DeltaTime(unscaledDeltaTime));
    }
    inFrame_ = true;
}

void ReplayRecorder::OnFrameEnd() {
    inFrame_ = false;
    ++frames_;
    ++unwrittenFrames_;
    playTime_ += deltaTime_;
    if (playTime_ >= nextCheck_) {
        // One long frame can pass several check points but yields one check: going from 0.9 to 3.4
        // seconds moves nextCheck_ from 1 to 4.
        while (nextCheck_ <= playTime_)
            nextCheck_ += kCheckInterval;
        Check();
    }
}

// Only the parts that changed since the previous check are written, so a still wall costs
// one line in the whole file.
void ReplayRecorder::Check() {
    FlushFrames();
    PlayState state = CapturePlayState(runtime_.GetWorld(), runtime_.Prefs());
    Write(replay_line::Check(frames_, state.hash));
    WriteChangedParts(state.parts);
    // Replaced only after the comparison. At the first check it is still empty, so every part is
    // written and the replayer can build its list from nothing.
    lastParts_ = std::move(state.parts);
}

void ReplayRecorder::WriteChangedParts(const std::vector<StatePart>& parts) {
    // Between two checks the objects are nearly always the same ones in the same order.
    const bool sameNames =
        parts.size() == lastParts_.size() &&
        std::equal(parts.begin(), parts.end(), lastParts_.begin(),
                   [](const StatePart& a, const StatePart& b) { return a.name == b.name; });
    if (sameNames) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (parts[i].digest != lastParts_[i].digest) Write(replay_line::Changed(parts[i]));
        }
        return;
    }
    // The keys are views into lastParts_, which must not change while the map lives. Parts found
    // again are erased, so the rest are gone: from A, B to A, C, this writes C as changed and B as
    // gone.
    std::map<std::string_view, std::uint64_t> last;
    for (const StatePart& part : lastParts_)
        last.emplace(part.name, part.digest);
    for (const StatePart& part : parts) {
        auto found = last.find(part.name);
        if (found == last.end() || found->second != part.digest) Write(replay_line::Changed(part));
        if (found != last.end()) last.erase(found);
    }
    for (const auto& [name, digest] : last)
        Write(replay_line::Gone(name));
}

void ReplayRecorder::OnPointer(const PointerEvent& event) {
    Input(replay_line::Pointer(event));
}

void ReplayRecorder::OnKeyDown(std::string_view key) {
    Input(replay_line::Key(key));
}

void ReplayRecorder::OnStickHeld(std::string_view stickPath, Vec2 value) {
    Input(replay_line::Stick(stickPath, value));
}

void ReplayRecorder::OnDrag(std::string_view targetPath, Vec2 delta) {
    Input(replay_line::Drag(targetPath, delta));
}

void ReplayRecorder::OnSceneLoad(std::string_view scene, bool additive) {
    Input(replay_line::Load(scene, additive));
}

}  // namespace engine
