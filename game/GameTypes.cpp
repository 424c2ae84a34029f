/*
 * Ties the game's C++ types to the names by which data refers to them. The work is one straight
 * run of Register calls, grouped by the part of the game they serve, with no condition and no
 * state kept here. Interactable objects are the exception: RegisterInteractableTypes adds those,
 * so a new one does not belong in this list. What a type exposes is decided in its own Reflect, as
 * SoundManager and the chapter controllers show, so adding a field to one of them needs no change
 * here.
 */
#include "game/GameTypes.h"

#include "engine/core/Reflection.h"
#include "game/audio/SoundManager.h"
#include "game/chapter/AdsItemInforSO.h"
#include "game/chapter/BuildManager.h"
#include "game/chapter/Chap1Controller.h"
#include "game/chapter/Chap2Controller.h"
#include "game/chapter/ChapterController.h"
#include "game/chapter/ChapterInforSO.h"
#include "game/chapter/GameManager.h"
#include "game/chapter/SceneLoader.h"
#include "game/data/BaseData.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerData.h"
#include "game/data/SettingData.h"
#include "game/interactables/InteractableTypes.h"
#include "game/minigames/RPSButton.h"
#include "game/minigames/RPSComputer.h"
#include "game/minigames/Wheel.h"
#include "game/minigames/WheelButton.h"
#include "game/minigames/WheelComputer.h"
#include "game/monster/Grimble.h"
#include "game/player/CameraDragger.h"
#include "game/player/HandArm.h"
#include "game/player/HandShot.h"
#include "game/player/InputComponent.h"
#include "game/player/InputSystem.h"
#include "game/player/MyCharacterController.h"
#include "game/player/MyPlayer.h"
#include "game/player/PlayerCharacterInputs.h"
#include "game/player/StretchHand.h"
#include "game/quests/BaseQuest.h"
#include "game/quests/CollectQuest.h"
#include "game/quests/ConnectQuest.h"
#include "game/quests/Door.h"
#include "game/quests/EscapeQuest.h"
#include "game/quests/FightQuest.h"
#include "game/quests/Key.h"
#include "game/quests/MiniGameQuest.h"
#include "game/quests/RPSQuest.h"
#include "game/quests/WheelQuest.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsInitializer.h"
#include "game/services/SocialSdkInitializer.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/ingame/Captions.h"
#include "game/ui/ingame/ClaimItemPanel.h"
#include "game/ui/ingame/InfoPanel.h"
#include "game/ui/ingame/IngamePanelManager.h"
#include "game/ui/ingame/PasswordEnterPanel.h"
#include "game/ui/ingame/PasswordShowPanel.h"
#include "game/ui/ingame/PlayerItem.h"
#include "game/ui/ingame/RevivePanel.h"
#include "game/ui/ingame/WinPanel.h"
#include "game/ui/menu/ChapterItemUI.h"
#include "game/ui/menu/ChapterListUI.h"
#include "game/ui/menu/ChapterMenuItem.h"
#include "game/ui/menu/MenuUI.h"
#include "game/ui/menu/RatePanel.h"
#include "game/ui/menu/UIScrollToRect.h"
#include "game/ui/settings/ColourSymbol.h"
#include "game/ui/settings/SettingRow.h"
#include "game/ui/settings/SettingsPanel.h"

namespace game {

// The string, not the C++ name, is what data refers to. A class can be renamed freely as long as
// its string stays; changing the string cuts off the scene files and saved records that still use
// the old one. Types such as SoundManager live in the global namespace and are found from inside
// `game` without a qualifier.
void RegisterGameTypes() {
    // Saved data
    engine::Register<ItemData>("ItemData");
    engine::Register<BaseData>("BaseData");
    // Saved records name these types too, so their strings have to outlive an update of the game,
    // not just match the scenes shipped with it.
    engine::Register<PlayerData>("PlayerData");
    engine::Register<SettingData>("SettingData");
    engine::Register<GameDataManager>("GameDataManager");

    // Audio and haptics
    engine::Register<SoundManager>("SoundManager");

    // Chapter play
    engine::Register<QuestInfor>("QuestInfor");
    engine::Register<ChapterInforSO>("ChapterInforSO");
    // A plain struct rather than a component: its Reflect names no base and lists a single field,
    // yet it is registered by the same call as the components around it.
    engine::Register<AdsItemInforSO>("AdsItemInforSO");
    engine::Register<ChapterController>("ChapterController");
    // Chap1Controller and Chap2Controller both name ChapterController as their base in Reflect, so
    // its entry stands ahead of theirs. Keep that order when adding a chapter.
    engine::Register<Chap1Controller>("Chap1Controller");
    engine::Register<Chap2Controller>("Chap2Controller");
    engine::Register<GameManager>("GameManager");
    // The registered name leaves out the namespace: Korvex::Network::SceneLoader is plain
    // "SceneLoader" to a scene file. Two types with the same short name in different namespaces
    // would therefore ask for the same string.
    engine::Register<Korvex::Network::SceneLoader>("SceneLoader");
    // Its Reflect exposes two object references and no operation; the restart key is fixed in
    // OnFrame and cannot be changed from scene data.
    engine::Register<BuildManager>("BuildManager");

    // Quests
    engine::Register<BaseQuest>("BaseQuest");
    engine::Register<FightQuest>("FightQuest");
    engine::Register<Door>("Door");
    engine::Register<Key>("Key");
    engine::Register<EscapeQuest>("EscapeQuest");
    engine::Register<CollectQuest>("CollectQuest");
    engine::Register<MiniGameQuest>("MiniGameQuest");
    engine::Register<RPSQuest>("RPSQuest");
    engine::Register<WheelQuest>("WheelQuest");
    engine::Register<ConnectQuest>("ConnectQuest");

    // Mini-games
    engine::Register<RPSButton>("RPSButton");
    engine::Register<RPSComputer>("RPSComputer");
    engine::Register<Wheel>("Wheel");
    engine::Register<WheelButton>("WheelButton");
    engine::Register<WheelComputer>("WheelComputer");

    // Interactable objects
    RegisterInteractableTypes();

    // Adverts and outside services
    engine::Register<AdsManager>("AdsManager");
    engine::Register<AnalyticsInitializer>("AnalyticsInitializer");
    engine::Register<SocialSdkInitializer>("SocialSdkInitializer");

    // Touch input
    engine::Register<Korvex::InputManager::InputComponent>("InputComponent");
    engine::Register<Korvex::InputManager::InputSystem>("InputSystem");
    // Grouped by use, not by folder: the header sits with the player's, but the type belongs with
    // touch input.
    engine::Register<CameraDragger>("CameraDragger");

    // The player
    engine::Register<MyPlayer>("MyPlayer");
    engine::Register<PlayerCharacterInputs>("PlayerCharacterInputs");
    engine::Register<MyCharacterController>("MyCharacterController");
    engine::Register<StretchHand>("StretchHand");
    engine::Register<HandShot>("HandShot");
    engine::Register<HandArm>("HandArm");

    // The monster
    engine::Register<Grimble>("Grimble");

    // In-game panels
    engine::Register<PlayerItem>("PlayerItem");
    engine::Register<PasswordShowPanel>("PasswordShowPanel");
    engine::Register<PasswordEnterPanel>("PasswordEnterPanel");
    engine::Register<InfoPanel>("InfoPanel");
    engine::Register<Captions>("Captions");
    engine::Register<IngamePanelManager>("IngamePanelManager");
    engine::Register<RevivePanel>("RevivePanel");
    engine::Register<ClaimItemPanel>("ClaimItemPanel");
    engine::Register<WinPanel>("WinPanel");

    // Captions of both the in-game panels and the menu
    engine::Register<LocalizedText>("LocalizedText");

    // Settings
    engine::Register<SettingsPanel>("SettingsPanel");
    engine::Register<SettingRow>("SettingRow");
    engine::Register<ColourSymbol>("ColourSymbol");

    // Main menu
    engine::Register<ChapterMenuItem>("ChapterMenuItem");
    engine::Register<RatePanel>("RatePanel");
    engine::Register<MenuUI>("MenuUI");
    // Qualified in C++ and short in data, like SceneLoader and the two input types above.
    engine::Register<Korvex::Scripts::UI::UIScrollToRect>("UIScrollToRect");
    engine::Register<ChapterItemUI>("ChapterItemUI");
    engine::Register<ChapterListUI>("ChapterListUI");
}

}  // namespace game
