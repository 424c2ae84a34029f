#include "game/services/AnalyticsInitializer.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/DependencyStatus.h"
#include "game/core/TypeRegistration.h"

void AnalyticsInitializer::OnCreate() {
    // The continuation holds nothing of this component: the check may finish after the first
    // scene, and this object with it, is gone.
    GetWorld().Service<engine::AnalyticsService>().CheckAndFixDependenciesAsync(
        [](engine::DependencyStatus status) {
            if (status == engine::DependencyStatus::Available) {
                engine::log::Info("{}", kSuccessLine);
            } else {
                engine::log::Error("{}{}", kFailurePrefix, engine::DependencyStatusName(status));
            }
        });
}

void AnalyticsInitializer::Reflect(engine::TypeBuilder<AnalyticsInitializer>& type) {
    type.Base<engine::Component>();
}

CLASPRIG_GAME_TYPE(AnalyticsInitializer);
