/*
 * Drives one entry of the chapter list, from set-up through touch to its selected or unselected
 * look. The list first hands over an index and a reference to itself. A touch then either scrolls
 * to a locked entry or marks this one and reports its index, and the list answers by calling
 * ActiveUI(false) on the other entries. Locked and done are worked out from the saved chapter on
 * each call, so nothing here goes stale.
 */
#include "game/ui/menu/ChapterItemUI.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/chapter/ChapterInforSO.h"
#include "game/core/LocalizeTerm.h"
#include "game/ui/Translate.h"
#include "game/ui/menu/ChapterListUI.h"
#include "game/ui/menu/MenuText.h"
#include "game/ui/menu/UIScrollToRect.h"

void ChapterItemUI::SetId(int chapterId) {
    // Stored before the lookups that can fail, so an entry without a picture still compares and
    // reports the right index.
    _chapterId = chapterId;
    const ChapterInforSO* info = menu_text::ChapterInfo(chapterId, "ChapterItemUI");
    if (info == nullptr) return;
    if (imageChapter == nullptr) {
        engine::log::Error("ChapterItemUI on '{}': imageChapter is not set", Object().Name());
        return;
    }
    imageChapter->sprite = info->chapterImg;
}

void ChapterItemUI::AddRefer(engine::Ref<ChapterListUI> listUI) {
    _listUI = listUI;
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

void ChapterItemUI::OnClick() {
    if (_listUI == nullptr) {
        engine::log::Error("ChapterItemUI on '{}': touched before a chapter list took it", Object().Name());
        return;
    }
    // With saved chapter 2, entries 0 to 2 can be chosen and 3 is locked; without saved progress
    // only entry 0 can.
    if (menu_text::SavedCurrentChapter("ChapterItemUI") < _chapterId) {
        // Locked: shown, never chosen.
        if (_listUI->uiScrollToRect != nullptr)
            _listUI->uiScrollToRect->ScrollToTarget(Object().GetComponent<engine::RectTransform>());
        return;
    }
    // The entry lights itself, because OnChildClick only switches the others off.
    ActiveUI(true);
    _listUI->OnChildClick(_chapterId);
}

void ChapterItemUI::ActiveUI(bool active) {
    // Strictly below: with saved chapter 2, entries 0 and 1 read as done while 2 does not.
    const bool done = _chapterId < menu_text::SavedCurrentChapter("ChapterItemUI");
    if (textChapter != nullptr) {
        const std::string caption = menu_text::ChapterCaption(GetWorld(), _chapterId);
        textChapter->text = caption + ": ..." + (done ? " " + Translate(GetWorld(), LocalizeTerm::done) : "");
        textChapter->color = active ? greenColor : menu_text::kGrey;
    } else {
        engine::log::Error("ChapterItemUI on '{}': textChapter is not set", Object().Name());
    }
    // Frame and overlay are optional and take opposite states.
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
        .Operation("SetId", &ChapterItemUI::SetId)
        .Operation("AddRefer", &ChapterItemUI::AddRefer)
        .Operation("OnClick", &ChapterItemUI::OnClick)
        .Operation("ActiveUI", &ChapterItemUI::ActiveUI);
}
