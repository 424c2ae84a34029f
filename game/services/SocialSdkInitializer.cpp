#include "game/services/SocialSdkInitializer.h"

#include "engine/runtime/Runtime.h"

void SocialSdkInitializer::OnFirstFrame() {
    engine::Runtime::Current().Social().Initialize(&SocialSdkInitializer::OnInitComplete,
                                                   &SocialSdkInitializer::OnHideGame);
}

void SocialSdkInitializer::Reflect(engine::TypeBuilder<SocialSdkInitializer>& type) {
    type.Base<engine::Component>();
}
