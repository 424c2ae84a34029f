/*
 * Draws one chapter entry from the saved progress and turns a touch on it into a selection or a
 * hint. The list hands over the index through SetId and itself through AddRefer; both must come
 * before OnClick, which judges the lock by the index and reports to the list. An open entry lights
 * itself and passes its index on, and the list then dims the other entries through ActiveUI. The
 * last look is kept so that a change of language can rebuild the caption.
 */
#include "game/ui/menu/ChapterItemUI.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LocalizeTerm.h"
#include "game/core/TypeRegistration.h"
#include "game/data/ChapterInforSO.h"
#include "game/ui/Translate.h"
#include "game/ui/menu/ChapterListUI.h"
#include "game/ui/menu/MenuText.h"
#include "game/ui/menu/UIScrollToRect.h"

// The index is stored ahead of the checks, so captions and lock tests use it even when the chapter
// has no description.
void ChapterItemUI::SetId(int chapterId) {
    chapterId_ = chapterId;
    const ChapterInforSO* info = menu_text::ChapterInfo(chapterId, "ChapterItemUI");
    if (info == nullptr) return;
    if (imageChapter == nullptr) {
        engine::log::Error("ChapterItemUI on '{}': imageChapter is not set", Object().Name());
        return;
    }
    imageChapter->sprite = info->chapterImg;
    if (engine::SceneObject* lock = lockMark.Get()) lock->SetActive(IsLocked());
}

// With a saved current chapter of 2, indexes 0 to 2 are open and 3 is locked. The progress is read
// on each call, not remembered.
bool ChapterItemUI::IsLocked() const {
    return menu_text::SavedCurrentChapter("ChapterItemUI") < chapterId_;
}

void ChapterItemUI::AddRefer(engine::Ref<ChapterListUI> listUI) {
    listUI_ = listUI;
}

void ChapterItemUI::OnFirstFrame() {
    if (button == nullptr) {
        engine::log::Error("ChapterItemUI on '{}': button is not set; the entry cannot be touched",
                           Object().Name());
        return;
    }
    // The entry may go before its button does.
    engine::Ref<ChapterItemUI> self = this;
    button->AddListener([self] {
        if (self != nullptr) self->OnClick();
    });
}

void ChapterItemUI::OnFrame() {
    // An entry that has had no look yet holds no value here and is left alone, because there is no
    // selected state to repeat.
    if (language_.Changed(GetWorld()) && shownActive_) ActiveUI(*shownActive_);
}

void ChapterItemUI::OnClick() {
    if (listUI_ == nullptr) {
        engine::log::Error("ChapterItemUI on '{}': touched before a chapter list took it", Object().Name());
        return;
    }
    if (IsLocked()) {
        // Locked: shown, never chosen; the chapter before it opens it.
        if (listUI_->uiScrollToRect != nullptr)
            listUI_->uiScrollToRect->ScrollToTarget(Object().GetComponent<engine::RectTransform>());
        if (lockedHint != nullptr) {
            // No + 1 is needed: the entry at index 1 waits for index 0, which is captioned as
            // chapter 1, so the entry's own index is already the number to show.
            lockedHint->text = Translate(GetWorld(), "finish_chapter") + " " + std::to_string(chapterId_);
            lockedHint->Object().SetActive(true);
        }
        return;
    }
    if (lockedHint != nullptr) lockedHint->Object().SetActive(false);
    ActiveUI(true);
    listUI_->OnChildClick(chapterId_);
}

void ChapterItemUI::ActiveUI(bool active) {
    shownActive_ = active;
    // The result is dropped on purpose: the caption below uses the current language anyway, so
    // OnFrame need not build it again for the same change.
    language_.Changed(GetWorld());
    // Strictly below the saved chapter: with 2 saved, 0 and 1 are marked done, while 2 is open but
    // unmarked.
    const bool done = chapterId_ < menu_text::SavedCurrentChapter("ChapterItemUI");
    if (textChapter != nullptr) {
        const std::string caption = menu_text::ChapterCaption(GetWorld(), chapterId_);
        textChapter->text = caption + ": ..." + (done ? " " + Translate(GetWorld(), LocalizeTerm::done) : "");
        textChapter->color = active ? greenColor : menu_text::kGrey;
    } else {
        engine::log::Error("ChapterItemUI on '{}': textChapter is not set", Object().Name());
    }
    if (engine::SceneObject* frame = border.Get()) frame->SetActive(active);
    if (engine::SceneObject* overlay = hover.Get()) overlay->SetActive(!active);
}

void ChapterItemUI::Reflect(engine::TypeBuilder<ChapterItemUI>& type) {
    type.Base<engine::Component>()
        .Field("textChapter", &ChapterItemUI::textChapter)
        .Field("imageChapter", &ChapterItemUI::imageChapter)
        .Field("button", &ChapterItemUI::button)
        .Field("border", &ChapterItemUI::border)
        .Field("greenColor", &ChapterItemUI::greenColor)
        .Field("hover", &ChapterItemUI::hover)
        .Field("lockMark", &ChapterItemUI::lockMark)
        .Field("lockedHint", &ChapterItemUI::lockedHint)
        .Operation("SetId", &ChapterItemUI::SetId)
        .Operation("AddRefer", &ChapterItemUI::AddRefer)
        .Operation("OnClick", &ChapterItemUI::OnClick)
        .Operation("ActiveUI", &ChapterItemUI::ActiveUI);
}

CLASPRIG_GAME_TYPE(ChapterItemUI);
