#pragma once
// What the chapter scripts stage with: a monster's four switches and its appearance, the hand
// buttons and hands, the scare that announces a hunt, and the interstitial between quests.
// Each reports a missing piece of the scene in the log and stages the rest.

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/Hand.h"
#include "game/monster/Grimble.h"

namespace chapter_staging {

void SetPresent(const engine::Ref<Grimble>& monster, bool present);
void SetChasing(const engine::Ref<Grimble>& monster, bool chasing);
void SetAnimated(const engine::Ref<Grimble>& monster, bool animated);
void SetDeadly(const engine::Ref<Grimble>& monster, bool deadly);
// Chase, animation and contact together: a monster that hunts, or one that stands still.
void SetHunting(const engine::Ref<Grimble>& monster, bool hunting);
// To the appearance point's position and rotation, switches untouched.
void Teleport(const engine::Ref<Grimble>& monster, const engine::ObjectRef& point);
// Where the monster's sounds come from; none for a chapter without one.
std::optional<engine::Vec3> WhereIs(const engine::Ref<Grimble>& monster);

void ToggleHandButton(Hand hand, bool shown);
void GiveHand(Hand hand);

// The high music, the alert, three growls and a light pulse; the sounds come from `monster`.
void Scare(const engine::Ref<Grimble>& monster);
void ShowInterstitial();

}  // namespace chapter_staging
