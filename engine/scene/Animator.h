#pragma once
// A small state machine for a model's animation: the states a designer lists, the state it
// starts in, and transitions fired by named triggers. Game code only switches states; each
// frame the animator poses its object and children from the clip given to the current state,
// played from its start whenever the state changes.

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilderFwd.h"

namespace engine {

struct AnimationClip;

// `from` names a state, or is empty (or "*") to fire from any state.
struct AnimatorTransition {
    std::string from;
    std::string trigger;
    std::string to;

    static void Reflect(TypeBuilder<AnimatorTransition>& type);
};

// The clip a state plays; a state without one leaves the pose as it is.
struct AnimatorClip {
    std::string state;
    Asset<AnimationClip> clip;

    static void Reflect(TypeBuilder<AnimatorClip>& type);
};

class Animator final : public Component {
  public:
    std::vector<std::string> states;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorClip> clips;

    const std::string& CurrentState() const { return current_; }
    // Seconds of scaled time spent in the current state while enabled.
    float StateTime() const { return stateTime_; }

    // Follows the first transition from the current state with this trigger. A disabled
    // animator keeps the trigger until it runs again, as a paused one would. True when a
    // transition fired now.
    bool SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    // Jumps to a state by name; unknown names are logged and ignored.
    void Play(const std::string& state);

    void OnCreate() override;
    void OnFrame() override;

    static void Reflect(TypeBuilder<Animator>& type);

  private:
    bool Fire(const std::string& trigger);
    bool HasState(const std::string& state) const;
    void CheckClips() const;
    const AnimationClip* CurrentClip() const;
    void ApplyCurrentClip();

    std::string current_;
    float stateTime_ = 0;
    std::vector<std::string> pendingTriggers_;
};

}  // namespace engine
