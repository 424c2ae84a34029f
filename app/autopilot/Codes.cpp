/*
 * Turns the colours shown on one panel into button indices, then taps those buttons on another.
 * The two behaviours share the code through the pilot: ReadCode stores it and EnterCode consumes
 * it, so reading must succeed first. Both find the panels afresh each frame and fail if they are
 * missing.
 */
#include "app/autopilot/Codes.h"

#include <cmath>
#include <limits>
#include <vector>

#include "app/autopilot/Pilot.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/ingame/IngamePanelManager.h"
#include "game/ui/ingame/PasswordEnterPanel.h"
#include "game/ui/ingame/PasswordShowPanel.h"

namespace autopilot {

namespace {

// The sum of the channel differences: (1, 0, 0) against (0.9, 0.1, 0) gives 0.2.
float ColourDistance(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace

Status ReadCode::Tick(Pilot& pilot) {
    IngamePanelManager* panels = pilot.Panels();
    if (!panels || !panels->passwordPanel || !panels->passwordEnterPanel) return Status::Failed;
    PasswordShowPanel& shown = *panels->passwordPanel;
    // A hidden panel is waited for, with no limit of its own.
    if (!shown.Object().ActiveInHierarchy()) return Status::Running;
    const auto& buttons = panels->passwordEnterPanel->buttons;
    std::vector<int> code;
    for (const auto& image : shown.pwdImage) {
        if (!image) return Status::Failed;
        int best = -1;
        float bestDistance = std::numeric_limits<float>::max();
        for (std::size_t k = 0; k < buttons.size(); ++k) {
            auto* graphic = buttons[k] ? buttons[k]->Object().GetComponent<engine::Image>() : nullptr;
            if (!graphic) continue;
            // The nearest colour wins, so an exact match is not needed; on a tie the lower index
            // stays because the comparison is strict.
            float distance = ColourDistance(image->color, graphic->color);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = static_cast<int>(k);
            }
        }
        if (best < 0) return Status::Failed;
        code.push_back(best);
    }
    // Stored only once every image is matched, so a failed read leaves the pilot's earlier code as
    // it was.
    pilot.code = code;
    return Status::Done;
}

Status EnterCode::Tick(Pilot& pilot) {
    pilot.Stick({0, 0});
    IngamePanelManager* panels = pilot.Panels();
    if (!panels || !panels->passwordEnterPanel) return Status::Failed;
    PasswordEnterPanel& entry = *panels->passwordEnterPanel;
    // A closed panel means success only after at least one tap; before that it means there is
    // nothing to type on. An empty code therefore can never end in Done.
    if (tapped_ > 0 && !entry.Object().ActiveInHierarchy()) return Status::Done;
    if (!entry.Object().ActiveInHierarchy()) return Status::Failed;
    if (tapped_ < pilot.code.size()) {
        const int k = pilot.code[tapped_];
        // A stored index is checked against the current buttons, since the code was read in an
        // earlier frame.
        if (k < 0 || k >= static_cast<int>(entry.buttons.size()) || !entry.buttons[k]) return Status::Failed;
        if (!pilot.Tap(entry.buttons[k]->Object())) return Status::Failed;
        ++tapped_;
        return Status::Running;
    }
    // The panel closes on a right code; one that stays open took a wrong one.
    return ++waited_ > 30 ? Status::Failed : Status::Running;
}

}  // namespace autopilot
