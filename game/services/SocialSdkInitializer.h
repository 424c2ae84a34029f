#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilderFwd.h"

// Starts the social service on the first frame. The game uses none of its features, so both
// of its callbacks are left empty: in particular the game does not pause when the service's
// overlay hides it.
class SocialSdkInitializer : public engine::Component {
  public:
    void OnFirstFrame() override;

    static void OnInitComplete() {}
    static void OnHideGame(bool /*isGameShown*/) {}

    static void Reflect(engine::TypeBuilder<SocialSdkInitializer>& type);
};
