/*
 * Stages two monsters that share one set of helpers: grimble for a short scare, bramble for the
 * lasting hunt. OnInitQuest sets hands and monsters for whichever quest the chapter starts at, and
 * OnQuestInteract makes the single step as play reaches a quest. Both must use the same quest
 * numbers and appearance points, or a resumed chapter would differ from one played through.
 */
#include "game/chapter/Chap2Controller.h"

#include "engine/core/Reflection.h"
#include "game/audio/SoundManager.h"
#include "game/chapter/ChapterStaging.h"
#include "game/core/TypeRegistration.h"

using namespace chapter_staging;

void Chap2Controller::OnInitQuest(int indexQuest) {
    ToggleHandButton(Hand::Blue, true);
    ToggleHandButton(Hand::Red, true);
    GiveHand(Hand::Blue);
    GiveHand(Hand::Red);

    if (indexQuest >= 12) {
        GiveHand(Hand::Mace);
    } else if (indexQuest == 7) {
        // Teleport comes before Scare because the alert and the growls take their position from
        // the monster.
        Teleport(grimble, grimblePosition);
        Scare(grimble);
        SetPresent(grimble, true);
    }
    // Otherwise the first monster keeps whatever the scene gave it.

    SetPresent(bramble, true);
    // Resuming at quest 11 moves bramble and starts the hunt with its scare; resuming at 9 leaves
    // it visible where the scene put it, neither chasing nor deadly.
    if (indexQuest >= 10) {
        Teleport(bramble, bramblePosition);
        Scare(bramble);
        SetHunting(bramble, true);
    } else {
        SetHunting(bramble, false);
    }
}

void Chap2Controller::OnQuestInteract(int indexQuest) {
    switch (indexQuest) {
        case 0:
            SetPresent(grimble, false);
            break;
        case 7:
            Teleport(grimble, grimblePosition);
            Scare(grimble);
            SetPresent(grimble, true);
            if (lightsFail != nullptr) lightsFail->Fail();
            break;
        // Undoes case 7: the monster goes, and the normal music replaces the high music that Scare
        // started.
        case 8:
            SetPresent(grimble, false);
            SoundManager::PlayMusic(AudioKey::Bg_Normal);
            break;
        case 9:
            // The second monster, seen for a moment down the way on before it hunts.
            if (glimpse != nullptr) glimpse->Appear();
            break;
        case 10:
            // The second monster appears and hunts from here on, as it does in a chapter
            // resumed at this quest or later.
            Teleport(bramble, bramblePosition);
            Scare(bramble);
            SetPresent(bramble, true);
            SetHunting(bramble, true);
            break;
        default:
            break;
    }
    if (ShowsAdvertAt(indexQuest)) ShowInterstitial();
}

bool Chap2Controller::ShowsAdvertAt(int indexQuest) {
    return indexQuest == 2 || indexQuest == 8 || indexQuest == 9 || indexQuest == 13;
}

void Chap2Controller::Reflect(engine::TypeBuilder<Chap2Controller>& type) {
    type.Base<ChapterController>()
        .Field("grimble", &Chap2Controller::grimble)
        .Field("grimblePosition", &Chap2Controller::grimblePosition)
        .Field("bramble", &Chap2Controller::bramble)
        .Field("bramblePosition", &Chap2Controller::bramblePosition)
        .Field("lightsFail", &Chap2Controller::lightsFail)
        .Field("glimpse", &Chap2Controller::glimpse);
}

CLASPRIG_GAME_TYPE(Chap2Controller);
