#pragma once
// Tweens of scene objects: each reads the value the object has now, dies quietly with the
// object (or the component) it moves, and is filed under the object so that
// KillTweensOf(object) stops them all. They run on the tween system of the object's world (a
// world without one is a MissingServiceError). Everything a tween needs, its completion
// callback included, is given when it starts.

#include <cstddef>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenPlayback.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

class SceneObject;
class Graphic;

struct TweenOptions {
    // Real time: keeps moving while the time scale is 0 (panels over a frozen game).
    bool unscaled = false;
    float delay = 0;
    Ease ease = kDefaultEase;
    // Legs in all (0 and 1 both play once), or kLoopForever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    // Once the tween starts moving, after its delay.
    std::function<void()> onStart = {};
    // Once the last leg ends (or a kill with complete=true).
    std::function<void()> onComplete = {};
};

TweenId DoMove(SceneObject& object, Vec3 worldPosition, float duration, const TweenOptions& options = {});
TweenId DoLocalMove(SceneObject& object, Vec3 localPosition, float duration,
                    const TweenOptions& options = {});
TweenId DoRotate(SceneObject& object, Quat worldRotation, float duration, const TweenOptions& options = {});
TweenId DoLocalRotate(SceneObject& object, Quat localRotation, float duration,
                      const TweenOptions& options = {});
TweenId DoScale(SceneObject& object, Vec3 localScale, float duration, const TweenOptions& options = {});
// For images, labels and every other graphic.
TweenId DoColor(Graphic& graphic, Color color, float duration, const TweenOptions& options = {});
// Knocks the local scale (or position) by `punch` and springs back to where it was.
TweenId DoPunchScale(SceneObject& object, Vec3 punch, float duration, int vibrato = 10,
                     float elasticity = 1.0f, const TweenOptions& options = {});
TweenId DoPunchPosition(SceneObject& object, Vec3 punch, float duration, int vibrato = 10,
                        float elasticity = 1.0f, const TweenOptions& options = {});

// Stops every tween filed under the object; returns how many.
std::size_t KillTweensOf(const SceneObject& object, bool complete = false);

}  // namespace engine
