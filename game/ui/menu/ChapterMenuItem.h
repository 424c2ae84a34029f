#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/StyledLabel.h"

// The menu's caption of the chapter the play button will start: number and title.
class ChapterMenuItem : public engine::Component {
  public:
    engine::Ref<engine::StyledLabel> textChapter;

    // "Chapter 1: <title>" for chapter index 0.
    void UpdateUI(int id);

    static void Reflect(engine::TypeBuilder<ChapterMenuItem>& type);
};
