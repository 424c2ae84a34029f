#pragma once
// Registers the UI's component and asset types with the type registry, so scene files,
// click lists and the automation driver can name them. Safe to call more than once.

namespace engine {

void RegisterUiTypes();

}  // namespace engine
