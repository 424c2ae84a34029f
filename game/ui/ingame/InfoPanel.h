#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/StyledLabel.h"
#include "game/core/QuestProgress.h"
#include "game/ui/ingame/PlayerItem.h"

// The panel that stays on screen during play: the current quest's hint and icon, the free
// items the player holds, and the tutorial shown on the very first play on the device.
class InfoPanel : public engine::Component {
  public:
    engine::Ref<engine::StyledLabel> textQuest;
    engine::Ref<engine::Label> textQuestTest;  // where the hint goes
    engine::Ref<engine::Image> questIcon;
    engine::Ref<engine::StyledLabel> textProgress;   // "2 / 3" beside the task; optional
    std::vector<engine::Ref<PlayerItem>> freeItems;  // slot k shows item id k
    std::vector<engine::ObjectRef> tutorials;

    // Takes the hint already translated; the panel keeps none of it.
    void UpdateUI(const std::string& hint, const engine::Asset<engine::Sprite>& icon);
    // Shown as "done / total"; hidden for a quest without pieces to count.
    void ShowProgress(std::optional<QuestProgress> progress);
    void ShowTuto(bool show);
    void ActiveItem(int index);
    void ActiveAllItemCollected();

    void OnFirstFrame() override;

    static void Reflect(engine::TypeBuilder<InfoPanel>& type);

  private:
    // Shows the slot of an item id; an id without a slot (saved by another version, or a scene
    // with too few slots) is logged and skipped so the other items still show.
    void ShowSlot(int id);
};
