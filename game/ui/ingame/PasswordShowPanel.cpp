/*
 * Colours one image per call, so a position without an image does not keep the others from being
 * painted.
 */
#include "game/ui/ingame/PasswordShowPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

void PasswordShowPanel::SetPwdImage(int id, engine::Color color) {
    // With four images, positions 0 to 3 can pass; the range is tested before indexing.
    if (id < 0 || id >= static_cast<int>(pwdImage.size()) || pwdImage[id] == nullptr) {
        engine::log::Error("Code panel has no image for code position {}", id);
        return;
    }
    pwdImage[id]->color = color;
}

void PasswordShowPanel::Reflect(engine::TypeBuilder<PasswordShowPanel>& type) {
    type.Base<engine::Component>()
        .Field("pwdImage", &PasswordShowPanel::pwdImage)
        .Operation("SetPwdImage", &PasswordShowPanel::SetPwdImage);
}
