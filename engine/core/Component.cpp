/*
 * Passes enable changes and world lookups through the owning object, so `object_` must be set
 * first.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace engine {

World& Component::GetWorld() const {
    return object_->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored first, so the world sees the new value.
    object_->GetWorld().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return activated_;
}

const std::string& Component::TypeName() const {
    static const std::string unknown = "Component";
    return type_ ? type_->Name() : unknown;
}

}  // namespace engine
