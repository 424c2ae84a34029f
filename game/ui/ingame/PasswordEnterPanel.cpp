/*
 * Collects button presses as indices and compares them with the stored code once four are in. A
 * press goes from the listener attached on the first frame to OnBtnClick, which either counts the
 * match, raises the event and hides the panel, or clears the entries for another try.
 * SetCurrentPassword takes the code panel's colours from the buttons themselves, so the two panels
 * agree.
 */
#include "game/ui/ingame/PasswordEnterPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/audio/SoundManager.h"
#include "game/core/TypeRegistration.h"

namespace {

// Kept in the world's state rather than in a component, so all entry panels of one world raise the
// same event and add to the same count.
struct CorrectCodes {
    engine::Event<> onCorrectPassword;
    std::uint64_t entered = 0;
};

// A missing button, or one without a Graphic, yields the default colour, so painting the other
// positions goes on.
engine::Color ButtonColor(const engine::Ref<engine::Button>& button) {
    if (button == nullptr) return engine::Color{};
    const auto* graphic = button->Object().GetComponent<engine::Graphic>();
    return graphic ? graphic->color : engine::Color{};
}

}  // namespace

engine::Event<>& PasswordEnterPanel::OnCorrectPassword(engine::World& world) {
    return world.State<CorrectCodes>().onCorrectPassword;
}

std::uint64_t PasswordEnterPanel::CorrectCodesEntered(engine::World& world) {
    return world.State<CorrectCodes>().entered;
}

void PasswordEnterPanel::SetCurrentPassword(const std::vector<int>& password) {
    if (static_cast<int>(password.size()) != kCodeLength) {
        engine::log::Error("Password of {} entries ignored: a code has {}", password.size(), kCodeLength);
        return;
    }
    // The whole code is checked before any of it is stored: {0, 4, 9, 1} is refused at the 9 and
    // the former code stays complete.
    for (int value : password) {
        if (value < 0 || value >= kButtonCount) {
            engine::log::Error("Password value {} ignored: buttons run from 0 to {}", value,
                               kButtonCount - 1);
            return;
        }
    }
    // Stored before the code panel is looked for, so the code can be entered even when there is
    // nothing to paint it on.
    currentPassword_ = password;
    if (passwordShowPanel == nullptr) {
        engine::log::Error("Entry panel '{}' has no code panel to paint", Object().Name());
        return;
    }
    for (int i = 0; i < kCodeLength; ++i) {
        const int value = password[i];
        // A value within 0 to 8 can still lack a button when the scene holds fewer than nine; the
        // null then goes to ButtonColor.
        const engine::Ref<engine::Button> button =
            value < static_cast<int>(buttons.size()) ? buttons[value] : nullptr;
        passwordShowPanel->SetPwdImage(i, ButtonColor(button));
        passwordShowPanel->SetPwdSymbol(i, value);
    }
}

void PasswordEnterPanel::Reset() {
    listAnswer_.clear();
}

// Every showing starts with no entries, so a panel closed mid-entry forgets what was pressed.
void PasswordEnterPanel::OnActivate() {
    Reset();
}

void PasswordEnterPanel::OnFirstFrame() {
    if (static_cast<int>(buttons.size()) != kButtonCount) {
        engine::log::Error("Entry panel '{}' has {} buttons, expected {}", Object().Name(), buttons.size(),
                           kButtonCount);
    }
    // Runs over the buttons present, not kButtonCount, so after a logged mismatch the ones that
    // are there still work. Each listener captures its own k by value.
    for (int k = 0; k < static_cast<int>(buttons.size()); ++k) {
        if (buttons[k] == nullptr) continue;
        engine::Ref<PasswordEnterPanel> self(this);
        buttons[k]->AddListener([self, k]() {
            if (self != nullptr) self->OnBtnClick(k);
        });
    }
}

void PasswordEnterPanel::OnBtnClick(int index) {
    listAnswer_.push_back(index);
    SoundManager::Play(AudioKey::PasswordTap);
    // Presses one to three end here. The fourth leads to a clear on either branch, so the next
    // entry starts from an empty list.
    if (static_cast<int>(listAnswer_.size()) != kCodeLength) return;
    if (AnswerMatches()) {
        // The quests hear of it while the panel is still shown.
        ++GetWorld().State<CorrectCodes>().entered;
        // The count already includes this entry, so a listener reading CorrectCodesEntered during
        // the first right code sees 1.
        OnCorrectPassword(GetWorld()).Raise();
        Object().SetActive(false);
        // Cleared only after the event, so listeners can still read the four presses through
        // Answer().
        listAnswer_.clear();
        return;
    }
    SoundManager::Play(AudioKey::PasswordWrong);
    Reset();
}

// Indexes both lists without a size check: OnBtnClick calls it only at four presses, and the
// stored code has four entries from the start. Order counts, so 0, 1, 3, 2 against {0, 1, 2, 3}
// fails at position 2.
bool PasswordEnterPanel::AnswerMatches() const {
    for (int i = 0; i < kCodeLength; ++i) {
        if (listAnswer_[i] != currentPassword_[i]) return false;
    }
    return true;
}

void PasswordEnterPanel::Reflect(engine::TypeBuilder<PasswordEnterPanel>& type) {
    type.Base<engine::Component>()
        .Field("passwordShowPanel", &PasswordEnterPanel::passwordShowPanel)
        .Field("buttons", &PasswordEnterPanel::buttons)
        .Operation("SetCurrentPassword", &PasswordEnterPanel::SetCurrentPassword)
        .Operation("Reset", &PasswordEnterPanel::Reset);
}

CLASPRIG_GAME_TYPE(PasswordEnterPanel);
