/*
 * Specialises the hold of HoldableObject for one hand colour, adding a gauge, a symbol and a
 * glowing ring. Qualifies filters the contacts, the inherited toggle starts or stops OnHolding,
 * and ShowLook paints the result from the colour and the lit flag. An abandoned hold goes back
 * through ToResetState, which empties the gauge and dims the socket.
 */
#include "game/interactables/HandConnector.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/core/Tags.h"
#include "game/core/TypeRegistration.h"

void HandConnector::OnFirstFrame() {
    // A socket of a cleared quest keeps its completed look: the reset look is only for sockets
    // still waiting for their hand.
    if (!state_) ToResetState();
}

bool HandConnector::Qualifies(const engine::Contact& contact) const {
    const engine::SceneObject* other = contact.other;
    if (!other) return false;
    // Every type other than blue waits for the red hand.
    return type == HandConnectorType::blue ? other->CompareTag(Tags::BlueHand)
                                           : other->CompareTag(Tags::RedHand);
}

void HandConnector::ToResetState() {
    if (loadingImg) loadingImg->SetFillAmount(0);
    ShowLook(false);
}

void HandConnector::ToCompletedState() {
    if (loadingImg) loadingImg->SetFillAmount(1);
    ShowLook(true);
}

void HandConnector::ShowLook(bool lit) {
    const bool red = type == HandConnectorType::red;
    // Both colours share one lit symbol; only the unlit symbol tells them apart. It is set before
    // the ring checks, so a socket without a usable ring still changes its symbol.
    if (handImg) handImg->sprite = lit ? lightHandImg : red ? redHandImg : blueHandImg;
    if (!ring) return;
    if (ringIndex < 0 || static_cast<std::size_t>(ringIndex) >= ring->materials.size()) {
        engine::log::Error("HandConnector on {}: ringIndex {} is not one of the ring's {} materials",
                           Object().Path(), ringIndex, ring->materials.size());
        return;
    }
    // Replaces only the ring's own sub-mesh material, leaving the rest of the model alone.
    ring->materials[static_cast<std::size_t>(ringIndex)] =
        red ? (lit ? redLitRingMaterial : redRingMaterial) : (lit ? blueLitRingMaterial : blueRingMaterial);
}

// With the default holdingTime of 3, the gauge fills in 6 x 0.24 = 1.44 seconds, then the
// remaining wait is 3 - 6 x 0.4 = 0.6, so the socket completes after about 2.04 seconds. A
// holdingTime below 2.4 would make that remainder negative, hence the clamp to zero. When the
// quest lies ahead, holdingIE stays set after the early end, so the hand's departure takes the
// stop branch of OnInteract and empties the gauge.
engine::Sequence HandConnector::OnHolding() {
    for (int i = 0; i < kGaugeSteps; ++i) {
        co_await engine::WaitSeconds{kGaugeStepSeconds};
        if (loadingImg) loadingImg->SetFillAmount(static_cast<float>(i + 1) / kGaugeSteps);
    }
    // A socket of a later quest fills but does not complete; the hand must come back later.
    if (quest_ != nullptr && quest_->LiesAhead()) co_return;
    // The rest of the hold is counted in whole step times, not in the shorter gauge steps.
    co_await engine::WaitSeconds{std::max(holdingTime - kGaugeSteps * kStepTime, 0.0f)};
    // State and look change before the report, so the quest finds the socket already done.
    state_ = !state_;
    ShowLook(true);
    if (quest_ != nullptr) quest_->OnDoStep(indexInQuest);
}

void HandConnector::Reflect(engine::TypeBuilder<HandConnector>& type) {
    type.Base<HoldableObject>()
        .Field("type", &HandConnector::type)
        .Field("handImg", &HandConnector::handImg)
        .Field("blueHandImg", &HandConnector::blueHandImg)
        .Field("redHandImg", &HandConnector::redHandImg)
        .Field("lightHandImg", &HandConnector::lightHandImg)
        .Field("loadingImg", &HandConnector::loadingImg)
        .Field("ring", &HandConnector::ring)
        .Field("ringIndex", &HandConnector::ringIndex)
        .Field("blueRingMaterial", &HandConnector::blueRingMaterial)
        .Field("redRingMaterial", &HandConnector::redRingMaterial)
        .Field("blueLitRingMaterial", &HandConnector::blueLitRingMaterial)
        .Field("redLitRingMaterial", &HandConnector::redLitRingMaterial);
}

CLASPRIG_CONTENT_KIND(HandConnector);
