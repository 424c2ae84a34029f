#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/core/QuestProgress.h"

// One link of a chapter's quest chain. The chapter flow numbers its quests and tells each
// whether it was already cleared when the scene started; a quest hands that on to its objects,
// collects their step reports and, once its condition is met, completes itself, which moves
// the chapter flow on to the next quest.
class BaseQuest : public engine::Component {
  public:
    engine::ObjectRef startPos;  // where the player stands and looks while this quest is current
    int indexQuest = 0;          // set by Init: the position in the chapter flow's list

    bool IsCleared() const { return isCleared_; }
    void SetIsCleared(bool cleared) { isCleared_ = cleared; }

    // The chapter has not reached this quest yet, so its objects ignore the player. Without a
    // chapter flow (a level opened on its own) no quest lies ahead.
    bool LiesAhead() const;
    // The chapter flow's current quest is this one; without a chapter flow nothing is current.
    bool IsCurrent() const;

    virtual void Init(int questIndex, bool isCleared);
    // An object of this quest reached its done state; `indexInQuest` is the step it was given.
    virtual void OnDoStep(int indexInQuest);
    virtual void OnComplete();
    // The chapter flow made this quest the current one: at the chapter's start, or when the
    // quest before it completed.
    virtual void OnBecameCurrent() {}
    // How many of its pieces are done, for a quest of many; none for a quest of one deed.
    virtual std::optional<QuestProgress> Progress() const { return std::nullopt; }

    static void Reflect(engine::TypeBuilder<BaseQuest>& type);

  private:
    bool isCleared_ = false;
};
