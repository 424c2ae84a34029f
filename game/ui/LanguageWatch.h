#pragma once

namespace engine {
class World;
}

// Tells a text on screen when the player's language changed since it last translated itself,
// so switching the language in the settings changes every visible text at once. The first
// question after creation always answers yes.
class LanguageWatch {
  public:
    bool Changed(const engine::World& world);

  private:
    int seenRevision_ = -1;
};
