#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "game/ui/menu/ChapterItemUI.h"
#include "game/ui/menu/UIScrollToRect.h"

namespace engine {
class World;
}

// The menu's list of chapters in a scroll view. It opens on the chapter cleared last (the
// first chapter on a fresh install) and tells the menu about every selection.
class ChapterListUI : public engine::Component {
  public:
    std::vector<engine::Ref<ChapterItemUI>> chapterItemUis;  // entry i is chapter index i
    engine::Ref<Korvex::Scripts::UI::UIScrollToRect> uiScrollToRect;

    // A selectable chapter was chosen; the argument is its index. Each world has its own
    // listeners.
    static engine::Event<int>& OnItemClick(engine::World& world);

    void OnChildClick(int id);

    void OnFirstFrame() override;

    static void Reflect(engine::TypeBuilder<ChapterListUI>& type);
};
