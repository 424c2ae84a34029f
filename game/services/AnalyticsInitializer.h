#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilderFwd.h"

// Starts the analytics service when the first scene comes to life and says in the log whether
// what it depends on is in order. The game never waits for it and plays the same either way.
class AnalyticsInitializer : public engine::Component {
  public:
    static constexpr const char* kSuccessLine = "analytics: SDK initialised";
    // Prefix of the error line when the check fails; the status name follows it.
    static constexpr const char* kFailurePrefix = "analytics: could not resolve all dependencies: ";

    void OnCreate() override;

    static void Reflect(engine::TypeBuilder<AnalyticsInitializer>& type);
};
