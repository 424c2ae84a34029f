/*
 * Starts the social service with two static callbacks, so the service gets no pointer to this
 * component and can call them after it is gone.
 */
#include "game/services/SocialSdkInitializer.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/services/SocialService.h"
#include "game/core/TypeRegistration.h"

void SocialSdkInitializer::OnFirstFrame() {
    GetWorld().Service<engine::SocialService>().Initialize(&SocialSdkInitializer::OnInitComplete,
                                                           &SocialSdkInitializer::OnHideGame);
}

void SocialSdkInitializer::Reflect(engine::TypeBuilder<SocialSdkInitializer>& type) {
    type.Base<engine::Component>();
}

CLASPRIG_GAME_TYPE(SocialSdkInitializer);
