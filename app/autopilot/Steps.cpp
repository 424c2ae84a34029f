/*
 * Ticks one behaviour per call, so the next starts a tick after the last is done; an empty list is
 * done at once.
 */
#include "app/autopilot/Steps.h"

namespace autopilot {

Status Steps::Tick(Pilot& pilot) {
    while (at_ < steps_.size()) {
        Status status = steps_[at_]->Tick(pilot);
        if (status != Status::Done) return status;
        ++at_;
        return at_ == steps_.size() ? Status::Done : Status::Running;
    }
    return Status::Done;
}

std::string Steps::What() const {
    return at_ < steps_.size() ? steps_[at_]->What() : std::string("done");
}

}  // namespace autopilot
