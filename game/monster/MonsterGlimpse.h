#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeBuilderFwd.h"

// A scare the chapter scripts play at a quest change, before the monster comes for the player:
// it is seen for a moment where the glimpse stands (at the end of a corridor, its eyes lit),
// then it is gone. What is seen is `figure`, a still copy of its looks with nothing to touch
// and no walk, kept inactive until it appears. Its moment is kShownSeconds from when it is first
// in the middle of the player's view and in clear sight (a player looking elsewhere as it appears still gets
// to see it), or from kLongestUnseenSeconds on if they never look; it goes at once if the player comes nearer
// than `vanishDistance`, so it is never reached.
class MonsterGlimpse : public engine::Component {
  public:
    static constexpr float kShownSeconds = 1.2f;  // scaled seconds
    static constexpr float kLongestUnseenSeconds = 8.0f;

    engine::ObjectRef figure;
    engine::ObjectRef player;
    float vanishDistance = 6.0f;

    void Appear();
    bool IsShowing() const { return showing_; }

    void OnFrame() override;
    void OnDeactivate() override;

    static void Reflect(engine::TypeBuilder<MonsterGlimpse>& type);

  private:
    engine::Sequence Stand();
    bool InPlayersView() const;
    // Gone before its moment is over (the player came near, or it appears again).
    void Vanish();
    void Hide();

    engine::SequenceId standing_;
    bool showing_ = false;
};
