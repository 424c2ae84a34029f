/*
 * Tells by tag who made a contact; the player test includes the hand test, and a contact without
 * an object fails both.
 */
#include "game/core/PlayerTouch.h"

#include "engine/core/SceneObject.h"
#include "game/core/Tags.h"

bool IsHandTouch(const engine::Contact& contact) {
    const engine::SceneObject* other = contact.other;
    return other != nullptr && (other->CompareTag(Tags::BlueHand) || other->CompareTag(Tags::RedHand));
}

bool IsPlayerTouch(const engine::Contact& contact) {
    return IsHandTouch(contact) || (contact.other != nullptr && contact.other->CompareTag(Tags::Player));
}
