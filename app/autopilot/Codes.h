#pragma once
// Door codes: read the colours off the key's panel, tap them on the door's entry panel.

#include <cstddef>

#include "app/autopilot/Behaviour.h"

namespace autopilot {

// Reads the code the key's panel shows, as the entry panel's button indices of its colours.
class ReadCode final : public Behaviour {
  public:
    Status Tick(Pilot& pilot) override;
    std::string What() const override { return "reading the code off the key"; }
};

// Taps the code on the entry panel, one button a frame; done when the panel closes.
class EnterCode final : public Behaviour {
  public:
    Status Tick(Pilot& pilot) override;
    std::string What() const override { return "entering the code at the door"; }

  private:
    std::size_t tapped_ = 0;
    int waited_ = 0;
};

}  // namespace autopilot
