/*
 * Runs the main menu: it follows the chapter list's selection, starts the chosen chapter, shows
 * the sound switches and decides whether to offer the rating prompt. OnFirstFrame subscribes to
 * the list's event and takes the saved chapter as the first choice; later selections arrive
 * through SetChapterId, and LoadGameScene reads whichever index was stored last. Switch states
 * belong to the sound manager and are only displayed here. OnDestroyed empties the event, which
 * ends the subscription.
 */
#include "game/ui/menu/MenuUI.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/ObjectTweens.h"
#include "game/audio/SoundManager.h"
#include "game/core/LocalizeTerm.h"
#include "game/core/SceneNames.h"
#include "game/core/TypeRegistration.h"
#include "game/data/GameDataManager.h"
#include "game/data/SettingType.h"
#include "game/ui/Translate.h"
#include "game/ui/menu/ChapterListUI.h"
#include "game/ui/menu/MenuText.h"

void MenuUI::OnFirstFrame() {
    engine::Ref<MenuUI> self = this;
    // The callback holds a reference and tests it, because the event belongs to the world and may
    // be raised when this menu is gone.
    ChapterListUI::OnItemClick(GetWorld()).Add([self](int id) {
        if (self != nullptr) self->SetChapterId(id);
    });
    chapterId = menu_text::SavedCurrentChapter("MenuUI");
    // Takes note of the language the menu starts in, so that OnFrame reacts to later changes only.
    language_.Changed(GetWorld());

    RevealGrimble();

    ShowSwitches();
    SoundManager::PlayMusic(AudioKey::Bg_Normal);

    // This check comes last because the steps above work without saved data; only the rating
    // prompt depends on it.
    if (GameDataManager::Instance == nullptr || GameDataManager::Instance->playerData == nullptr ||
        GameDataManager::Instance->settingData == nullptr) {
        engine::log::Error("MenuUI: no saved data; the rating prompt stays hidden");
        return;
    }
    const int playTimes = GameDataManager::Instance->playerData->playTimes;
    const bool rated = GameDataManager::Instance->settingData->Get_SettingData(SettingType::Review);
    // Putting the prompt off lasts for the run, while the Review setting is what RatePanel records
    // once a rating is given.
    const bool putOff = GetWorld().State<RatingPromptSession>().putOff;
    if (ShouldOfferRating(playTimes, rated) && !putOff) {
        if (ratePanel != nullptr) {
            ratePanel->Object().SetActive(true);
        } else {
            engine::log::Error("MenuUI on '{}': ratePanel is not set; no rating prompt", Object().Name());
        }
    }
}

void MenuUI::OnFrame() {
    if (!language_.Changed(GetWorld())) return;
    ShowSwitches();
    // Selecting the same chapter again changes nothing but the caption, which is rebuilt in the
    // new language.
    SetChapterId(chapterId);
}

// Offers at 1, 3, 6 and 9 starts, but not at 0, 2 or 4. The test for at least 1 is needed because
// 0 % 3 is also 0.
bool MenuUI::ShouldOfferRating(int playTimes, bool rated) {
    // Asked after the first chapter start, then every third, until the player rates.
    return playTimes >= 1 && !rated && (playTimes == 1 || playTimes % 3 == 0);
}

void MenuUI::RevealGrimble() {
    if (grimbleImage == nullptr) {
        engine::log::Error("MenuUI on '{}': grimbleImage is not set; no reveal", Object().Name());
        return;
    }
    engine::TweenOptions options;
    options.delay = 1.0f;
    // The footsteps come with the picture, not with the menu.
    options.onStart = [] { SoundManager::PlayLoop(AudioKey::Grimble_Foostep, 2); };
    // The fade to white begins after the one second delay and takes 1.5 seconds, so the picture is
    // fully shown 2.5 seconds after this call.
    engine::DoColor(*grimbleImage, menu_text::kWhite, 1.5f, options);
}

// The two labels are checked separately, so one that is unset does not keep the other from showing
// the state. The text `which` serves the error lines only.
void MenuUI::ShowSwitch(engine::StyledLabel* state, engine::StyledLabel* title, bool on, const char* which) {
    const engine::Color look = on ? menu_text::kWhite : menu_text::kGrey;
    if (state != nullptr) {
        state->text = "[" + Translate(GetWorld(), on ? LocalizeTerm::on : LocalizeTerm::off) + "]";
        state->color = look;
    } else {
        engine::log::Error("MenuUI on '{}': the {} switch's state label is not set", Object().Name(), which);
    }
    if (title != nullptr) {
        title->color = look;
    } else {
        engine::log::Error("MenuUI on '{}': the {} switch's title is not set", Object().Name(), which);
    }
}

void MenuUI::ShowSwitches() {
    if (SoundManager::Instance != nullptr) {
        ShowSwitch(textSound.Get(), titleSound.Get(), SoundManager::Instance->isSFXOn, "sound");
        ShowSwitch(textMusic.Get(), titleMusic.Get(), SoundManager::Instance->isBGMOn, "music");
    } else {
        engine::log::Error("MenuUI: no sound manager; the switches keep their designed look");
    }
}

void MenuUI::OnDestroyed() {
    // The list's event outlives the menu scene; a later menu subscribes afresh.
    ChapterListUI::OnItemClick(GetWorld()).Clear();
}

// The index is stored before the caption is touched, so the play button starts the right chapter
// even without a caption widget.
void MenuUI::SetChapterId(int id) {
    chapterId = id;
    if (chapter != nullptr) {
        chapter->UpdateUI(id);
    } else {
        engine::log::Error("MenuUI on '{}': chapter is not set; the selection has no caption",
                           Object().Name());
    }
}

void MenuUI::LoadGameScene() {
    if (engine::SceneManager* scenes = GetWorld().TryService<engine::SceneManager>()) {
        // The scene name is derived from the stored index, so the selection must be settled before
        // this is called.
        scenes->LoadScene(SceneNames::Chapter(chapterId));
    } else {
        engine::log::Error("MenuUI: no scene manager to load '{}'", SceneNames::Chapter(chapterId));
    }
    // Counted now, stored with the chapter's first save.
    if (GameDataManager::Instance != nullptr && GameDataManager::Instance->playerData != nullptr) {
        GameDataManager::Instance->playerData->InCreasePlayTimes();
    } else {
        engine::log::Error("MenuUI: no saved progress to count the chapter start in");
    }
}

void MenuUI::ToggleSound() {
    if (SoundManager::Instance == nullptr) {
        engine::log::Error("MenuUI: no sound manager to switch the sound");
        return;
    }
    // Shows the opposite of the current state because the manager is switched on the next line: if
    // sound is on now, the labels turn to off. Swapping the two lines would show the old state.
    ShowSwitch(textSound.Get(), titleSound.Get(), !SoundManager::Instance->isSFXOn, "sound");
    SoundManager::Instance->ToggleSound();
}

void MenuUI::ToggleMusic() {
    if (SoundManager::Instance == nullptr) {
        engine::log::Error("MenuUI: no sound manager to switch the music");
        return;
    }
    // Same order as in ToggleSound: the negated value is right only while the manager has not been
    // switched yet.
    ShowSwitch(textMusic.Get(), titleMusic.Get(), !SoundManager::Instance->isBGMOn, "music");
    SoundManager::Instance->ToggleMusic();
}

// A chapterId set through this field lasts only until OnFirstFrame, which replaces it with the
// saved chapter.
void MenuUI::Reflect(engine::TypeBuilder<MenuUI>& type) {
    type.Base<engine::Component>()
        .Field("chapter", &MenuUI::chapter)
        .Field("ratePanel", &MenuUI::ratePanel)
        .Field("titleMusic", &MenuUI::titleMusic)
        .Field("titleSound", &MenuUI::titleSound)
        .Field("textMusic", &MenuUI::textMusic)
        .Field("textSound", &MenuUI::textSound)
        .Field("grimbleImage", &MenuUI::grimbleImage)
        .Field("chapterId", &MenuUI::chapterId)
        .Operation("LoadGameScene", &MenuUI::LoadGameScene)
        .Operation("ToggleSound", &MenuUI::ToggleSound)
        .Operation("ToggleMusic", &MenuUI::ToggleMusic)
        .Operation("ShowSwitches", &MenuUI::ShowSwitches)
        .Operation("SetChapterId", &MenuUI::SetChapterId);
}

CLASPRIG_GAME_TYPE(MenuUI);
