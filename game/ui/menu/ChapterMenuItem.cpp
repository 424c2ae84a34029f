/*
 * Writes the caption of the selected chapter by joining the numbered chapter text with the
 * translated title from the chapter's description.
 */
#include "game/ui/menu/ChapterMenuItem.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/TypeRegistration.h"
#include "game/data/ChapterInforSO.h"
#include "game/ui/Translate.h"
#include "game/ui/menu/MenuText.h"

// The id is an index from 0, and ChapterCaption adds the one for display. If ChapterInfo finds
// nothing, it has logged that itself, and the caption ends after the colon with an empty title.
void ChapterMenuItem::UpdateUI(int id) {
    if (textChapter == nullptr) {
        engine::log::Error("ChapterMenuItem on '{}': textChapter is not set", Object().Name());
        return;
    }
    const ChapterInforSO* info = menu_text::ChapterInfo(id, "ChapterMenuItem");
    // Without a description the number alone still tells the player what the button starts.
    const std::string title = info ? Translate(GetWorld(), info->chapterTitle) : std::string();
    textChapter->text = menu_text::ChapterCaption(GetWorld(), id) + ": " + title;
}

void ChapterMenuItem::Reflect(engine::TypeBuilder<ChapterMenuItem>& type) {
    type.Base<engine::Component>()
        .Field("textChapter", &ChapterMenuItem::textChapter)
        .Operation("UpdateUI", &ChapterMenuItem::UpdateUI);
}

CLASPRIG_GAME_TYPE(ChapterMenuItem);
