#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/Button.h"
#include "game/ui/ingame/PasswordShowPanel.h"

namespace engine {
class World;
}

// The entry panel: nine coloured buttons, of which the player presses four in order. The code
// compares button indices, not colours, so two buttons of one colour are still different
// values. A right code tells the escape quests and hides the panel; a wrong one is rejected
// only after the fourth press and starts the entry over.
class PasswordEnterPanel : public engine::Component {
  public:
    // Each world has its own listeners and its own count.
    static engine::Event<>& OnCorrectPassword(engine::World& world);
    // Counts the right codes entered in this run, raised or not; listeners tell one entry from
    // the next by it.
    static std::uint64_t CorrectCodesEntered(engine::World& world);

    static constexpr int kCodeLength = 4;
    static constexpr int kButtonCount = 9;

    engine::Ref<PasswordShowPanel> passwordShowPanel;
    std::vector<engine::Ref<engine::Button>> buttons;  // button k stands for code value k

    // Takes the code to match (four button indices) and paints it on the code panel; a code
    // of another length, or naming a button that does not exist, is ignored and the previous
    // one kept.
    void SetCurrentPassword(const std::vector<int>& password);
    void Reset();

    const std::vector<int>& CurrentPassword() const { return currentPassword_; }
    const std::vector<int>& Answer() const { return listAnswer_; }

    void OnActivate() override;
    void OnFirstFrame() override;

    static void Reflect(engine::TypeBuilder<PasswordEnterPanel>& type);

  private:
    void OnBtnClick(int index);
    bool AnswerMatches() const;

    std::vector<int> currentPassword_{0, 1, 2, 3};
    std::vector<int> listAnswer_;
};
