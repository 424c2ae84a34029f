#pragma once
// The preference store of this run, for code that reaches it the way the game reaches any
// platform service. The runtime installs the store it opened; before that (or in a test that
// installs none) a private in-memory store serves, so nothing ever writes into a void.

#include "engine/prefs/PrefStore.h"

namespace engine {

PrefStore& Preferences();
void SetPreferences(PrefStore* store);

}  // namespace engine
