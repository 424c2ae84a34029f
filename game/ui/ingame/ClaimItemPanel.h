#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

// The offer an advert pickup opens: three of its item for a rewarded video, or one for free
// through a decline button that appears only after a short wait. The game keeps running.
class ClaimItemPanel : public engine::Component {
  public:
    engine::Ref<engine::Image> itemIcon;
    engine::ObjectRef noThankButton;
    std::vector<engine::Asset<engine::Sprite>> sprites;  // picture of each item, by item id

    // Real seconds, so a revive panel freezing the game meanwhile does not hold the button back.
    static constexpr float kDeclineDelaySeconds = 3.0f;

    void OnActivate() override;

    // Called by the pickup right after the panel was shown.
    void UpdateUI(int itemId);
    void WatchAdsx3();
    void WatchAdsNoThank();

    int ItemId() const { return itemId_; }

    static void Reflect(engine::TypeBuilder<ClaimItemPanel>& type);

  private:
    engine::Sequence RevealDeclineButton();
    void GrantThree();
    void Collect(int id, int quantity);
    void ShowOnInfoPanel();
    void SetDeclineButtonShown(bool shown);

    int itemId_ = 0;
};
