/*
 * Changes one code position at a time. PasswordEnterPanel drives it, going through positions 0 to
 * 3 whenever it accepts a new code.
 */
#include "game/ui/ingame/PasswordShowPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/core/TypeRegistration.h"

void PasswordShowPanel::SetPwdImage(int id, engine::Color color) {
    // The range is tested before the element is read. With four images, id 3 is the last that can
    // be painted and id 4 is logged.
    if (id < 0 || id >= static_cast<int>(pwdImage.size()) || pwdImage[id] == nullptr) {
        engine::log::Error("Code panel has no image for code position {}", id);
        return;
    }
    pwdImage[id]->color = color;
}

void PasswordShowPanel::SetPwdSymbol(int id, int value) {
    if (id < 0 || id >= static_cast<int>(pwdSymbol.size()) || pwdSymbol[id] == nullptr) return;
    pwdSymbol[id]->value = value;
}

void PasswordShowPanel::Reflect(engine::TypeBuilder<PasswordShowPanel>& type) {
    type.Base<engine::Component>()
        .Field("pwdImage", &PasswordShowPanel::pwdImage)
        .Field("pwdSymbol", &PasswordShowPanel::pwdSymbol)
        .Operation("SetPwdImage", &PasswordShowPanel::SetPwdImage);
}

CLASPRIG_GAME_TYPE(PasswordShowPanel);
