/*
 * Stages the monster, its sounds and the lamps from the quest index. OnInitQuest builds the whole
 * state from ranges of quests, while OnQuestInteract applies just the change that belongs to one
 * quest and counts on earlier quests for the rest. GameManager calls the second hook again on a
 * reset, so its cases have to bear being repeated.
 */
#include "game/chapter/Chap1Controller.h"

#include "engine/core/Reflection.h"
#include "game/audio/SoundManager.h"
#include "game/chapter/ChapterStaging.h"
#include "game/core/TypeRegistration.h"

using namespace chapter_staging;

void Chap1Controller::OnInitQuest(int indexQuest) {
    // The backpack pickup gives the hands; a cleared one shows them again after this.
    ToggleHandButton(Hand::Blue, false);
    ToggleHandButton(Hand::Red, false);

    if (indexQuest <= 4) {
        // Standing still in its scene place: seen, harmless.
        SetPresent(grimble, true);
        SetHunting(grimble, false);
    } else if (indexQuest <= 11) {
        SetPresent(grimble, false);
    } else {
        // Moved before it is shown and before WhereIs is read, so that it appears, and the alert
        // sounds, at the appearance point. A resume at quest 13 lands here too, though case 12 has
        // not run in this scene.
        Teleport(grimble, grimblePosition);
        SetPresent(grimble, true);
        SetHunting(grimble, true);
        SoundManager::Play(AudioKey::Alert, WhereIs(grimble));
        SoundManager::Vibrate(VibrationType::light);
    }
}

void Chap1Controller::OnQuestInteract(int indexQuest) {
    switch (indexQuest) {
        // NextQuestSetUp raises the index before staging, so GameManager gets here with 0 only
        // when quest 0 is reset.
        case 0:
            SetChasing(grimble, false);
            SetDeadly(grimble, false);
            break;
        case 5:
            // It walks off: heard, then gone.
            SoundManager::PlayLoop(AudioKey::Grimble_Foostep, 5, WhereIs(grimble));
            SetPresent(grimble, false);
            SetAnimated(grimble, false);
            SetDeadly(grimble, false);
            break;
        case 8:
            SoundManager::PlayLoop(AudioKey::Grimble_Foostep, 10, WhereIs(grimble));
            break;
        case 11:
            // At the far end of the way on, for a moment: it is coming.
            if (glimpse != nullptr) glimpse->Appear();
            break;
        case 12:
            // A reset of quest 12 runs this again and takes the monster back from wherever the
            // hunt led it.
            Teleport(grimble, grimblePosition);
            SetPresent(grimble, true);
            SetHunting(grimble, true);
            SoundManager::Play(AudioKey::Alert, WhereIs(grimble));
            SoundManager::PlayLoop(AudioKey::Grimble_Growl, 3, WhereIs(grimble));
            SoundManager::Vibrate(VibrationType::light);
            SoundManager::PlayMusic(AudioKey::Bg_High);
            if (lightsFail != nullptr) lightsFail->Fail();
            break;
        default:
            break;
    }
    // Comes after the switch, so quest 8 starts its footsteps before the advert is asked for.
    if (ShowsAdvertAt(indexQuest)) ShowInterstitial();
}

bool Chap1Controller::ShowsAdvertAt(int indexQuest) {
    return indexQuest == 4 || indexQuest == 6 || indexQuest == 8 || indexQuest == 10;
}

void Chap1Controller::Reflect(engine::TypeBuilder<Chap1Controller>& type) {
    type.Base<ChapterController>()
        .Field("grimble", &Chap1Controller::grimble)
        .Field("lightsFail", &Chap1Controller::lightsFail)
        .Field("glimpse", &Chap1Controller::glimpse)
        .Field("grimblePosition", &Chap1Controller::grimblePosition);
}

CLASPRIG_GAME_TYPE(Chap1Controller);
