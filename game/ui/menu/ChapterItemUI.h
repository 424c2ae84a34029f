#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/StyledLabel.h"
#include "game/ui/LanguageWatch.h"

class ChapterListUI;

// One entry of the menu's chapter list: picture, caption, a frame when selected and a grey
// overlay when not. Chapters beyond the saved one are locked: they wear a lock, and touching
// one scrolls to it and tells the player, on the menu's line for it, which chapter opens it.
class ChapterItemUI : public engine::Component {
  public:
    engine::Ref<engine::StyledLabel> textChapter;
    engine::Ref<engine::Image> imageChapter;
    engine::Ref<engine::Button> button;
    engine::ObjectRef border;
    engine::Color greenColor{0.2f, 0.9f, 0.3f, 1};
    engine::ObjectRef hover;
    engine::ObjectRef lockMark;                   // shown while the chapter is locked
    engine::Ref<engine::StyledLabel> lockedHint;  // the menu's line "Finish chapter 1"

    void SetId(int chapterId);
    void AddRefer(engine::Ref<ChapterListUI> listUI);
    void OnClick();
    void ActiveUI(bool active);

    int ChapterId() const { return chapterId_; }

    void OnFirstFrame() override;
    // A caption already given follows a change of language at once.
    void OnFrame() override;

    static void Reflect(engine::TypeBuilder<ChapterItemUI>& type);

  private:
    bool IsLocked() const;

    int chapterId_ = 0;
    engine::Ref<ChapterListUI> listUI_;
    // The look ActiveUI last gave, kept to caption the entry again; none before the first.
    std::optional<bool> shownActive_;
    LanguageWatch language_;
};
