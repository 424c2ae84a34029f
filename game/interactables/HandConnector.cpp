#include "game/interactables/HandConnector.h"

#include <algorithm>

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
    return type == HandConnectorType::blue ? other->CompareTag(Tags::BlueHand)
                                           : other->CompareTag(Tags::RedHand);
}

void HandConnector::ToResetState() {
    if (loadingImg) loadingImg->SetFillAmount(0);
    if (handImg) handImg->sprite = type == HandConnectorType::red ? redHandImg : blueHandImg;
}

void HandConnector::ToCompletedState() {
    if (loadingImg) loadingImg->SetFillAmount(1);
    if (handImg) handImg->sprite = lightHandImg;
}

engine::Sequence HandConnector::OnHolding() {
    for (int i = 0; i < kGaugeSteps; ++i) {
        co_await engine::WaitSeconds{kGaugeStepSeconds};
        if (loadingImg) loadingImg->SetFillAmount(static_cast<float>(i + 1) / kGaugeSteps);
    }
    // A socket of a later quest fills but does not complete; the hand must come back later.
    if (quest_ != nullptr && quest_->LiesAhead()) co_return;
    // The rest of the hold is counted in whole step times, not in the shorter gauge steps.
    co_await engine::WaitSeconds{std::max(holdingTime - kGaugeSteps * kStepTime, 0.0f)};
    state_ = !state_;
    if (handImg) handImg->sprite = lightHandImg;
    if (quest_ != nullptr) quest_->OnDoStep(indexInQuest);
}

void HandConnector::Reflect(engine::TypeBuilder<HandConnector>& type) {
    type.Base<HoldableObject>()
        .Field("type", &HandConnector::type)
        .Field("handImg", &HandConnector::handImg)
        .Field("blueHandImg", &HandConnector::blueHandImg)
        .Field("redHandImg", &HandConnector::redHandImg)
        .Field("lightHandImg", &HandConnector::lightHandImg)
        .Field("loadingImg", &HandConnector::loadingImg);
}

CLASPRIG_CONTENT_KIND(HandConnector);
