/*
 * Starts tweens that move, rotate, scale, tint or punch an object, and stops them again by object.
 * Each start function finds the tween system in the object's world, builds a setter around a
 * handle instead of a raw pointer, and starts the tween from the value read at that moment. The
 * new id then goes through Finish, which files it under the object's key and applies the options.
 * KillTweensOf builds the same key, which is how it finds those tweens later.
 */
#include "engine/tween/ObjectTweens.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {
// Object handles are unique per slot and generation, so they make collision-free target keys.
std::uint64_t TargetKey(const SceneObject& object) {
    // Generation in the high 32 bits, index in the low ones: generation 2 at index 5 gives
    // 0x0000000200000005. The cast has to come before the shift so that the generation is already
    // 64 bits wide when it moves up.
    SlotHandle h = object.Handle();
    return (static_cast<std::uint64_t>(h.generation) << 32) | h.index;
}

TweenSystem& TweensOf(const SceneObject& object) {
    return object.GetWorld().Service<TweenSystem>();
}

// Ties the tween's life to a handle: it dies quietly once the handle's target is gone.
template <class Handle>
void LivesWhile(TweenSystem& tweens, TweenId id, Handle ref) {
    // The handle is captured by value, so the check owns its copy and outlives this call. A tween
    // holds one alive check, so a second call for the same id replaces the first.
    if (!id.IsNull()) tweens.SetAlive(id, [ref] { return ref != nullptr; });
}

// Files the tween under its object, ties its life to the object's handle, applies the options.
TweenId Finish(TweenSystem& tweens, TweenId id, const SceneObject& object, const TweenOptions& options) {
    if (id.IsNull()) return id;
    // The const_cast only satisfies the handle's constructor; the check compares the handle with
    // null and changes nothing on the object.
    LivesWhile(tweens, id, ObjectRef(const_cast<SceneObject*>(&object)));
    tweens.SetTarget(id, TargetKey(object));
    tweens.SetEase(id, options.ease);
    // Zero and negative delays are skipped without a log line; an infinite one gets through to
    // SetDelay, which logs it and uses 0.
    if (options.delay > 0) tweens.SetDelay(id, options.delay);
    if (options.unscaled) tweens.SetTimeBase(id, TimeBase::Unscaled);
    // With a single leg the loop type makes no difference, so nothing is lost by leaving it unset
    // here. A count of 0 does go through, and SetLoops turns it into 1.
    if (options.loops != 1) tweens.SetLoops(id, options.loops, options.loopType);
    if (options.onStart) tweens.OnStart(id, options.onStart);
    if (options.onComplete) tweens.OnComplete(id, options.onComplete);
    return id;
}

// The setter resolves the object again each time: the alive check runs first, but a setter
// must never follow a pointer on its own.
template <class F>
auto OnObject(SceneObject& object, F apply) {
    ObjectRef ref(&object);
    return [ref, apply](auto value) {
        if (SceneObject* o = ref.Get()) apply(*o, value);
    };
}
}  // namespace

// The start position is read now, not when the delay ends. If something else moves the object
// during the delay, the first step pulls it back onto the path from the old position.
TweenId DoMove(SceneObject& object, Vec3 worldPosition, float duration, const TweenOptions& options) {
    TweenSystem& tweens = TweensOf(object);
    auto set = OnObject(object, [](SceneObject& o, Vec3 v) { o.SetPosition(v); });
    return Finish(tweens, tweens.To(object.Position(), worldPosition, duration, set), object, options);
}

TweenId DoLocalMove(SceneObject& object, Vec3 localPosition, float duration, const TweenOptions& options) {
    TweenSystem& tweens = TweensOf(object);
    auto set = OnObject(object, [](SceneObject& o, Vec3 v) { o.SetLocalPosition(v); });
    return Finish(tweens, tweens.To(object.LocalPosition(), localPosition, duration, set), object, options);
}

TweenId DoRotate(SceneObject& object, Quat worldRotation, float duration, const TweenOptions& options) {
    TweenSystem& tweens = TweensOf(object);
    auto set = OnObject(object, [](SceneObject& o, Quat q) { o.SetRotation(q); });
    return Finish(tweens, tweens.To(object.Rotation(), worldRotation, duration, set), object, options);
}

TweenId DoLocalRotate(SceneObject& object, Quat localRotation, float duration, const TweenOptions& options) {
    TweenSystem& tweens = TweensOf(object);
    auto set = OnObject(object, [](SceneObject& o, Quat q) { o.SetLocalRotation(q); });
    return Finish(tweens, tweens.To(object.LocalRotation(), localRotation, duration, set), object, options);
}

TweenId DoScale(SceneObject& object, Vec3 localScale, float duration, const TweenOptions& options) {
    TweenSystem& tweens = TweensOf(object);
    auto set = OnObject(object, [](SceneObject& o, Vec3 v) { o.SetLocalScale(v); });
    return Finish(tweens, tweens.To(object.LocalScale(), localScale, duration, set), object, options);
}

TweenId DoColor(Graphic& graphic, Color color, float duration, const TweenOptions& options) {
    TweenSystem& tweens = TweensOf(graphic.Object());
    Ref<Graphic> ref(&graphic);
    auto set = [ref](Color c) {
        if (Graphic* g = ref.Get()) g->color = c;
    };
    // Filed under the graphic's object, so KillTweensOf on that object stops colour tweens too.
    // The alive check set in here watches the object and is replaced just below by one that
    // watches the graphic.
    TweenId id = Finish(tweens, tweens.To(graphic.color, color, duration, set), graphic.Object(), options);
    // The graphic may go before its object.
    LivesWhile(tweens, id, ref);
    return id;
}

// The rest value is whatever the scale is now. A punch started while another is still swinging
// takes the displaced scale as its rest: begun at 1.1 on an object that rests at 1, it settles at
// 1.1. Killing the earlier one with complete=true first puts the scale back; a plain kill leaves
// it mid-swing.
TweenId DoPunchScale(SceneObject& object, Vec3 punch, float duration, int vibrato, float elasticity,
                     const TweenOptions& options) {
    TweenSystem& tweens = TweensOf(object);
    auto set = OnObject(object, [](SceneObject& o, Vec3 v) { o.SetLocalScale(v); });
    return Finish(tweens, tweens.Punch(object.LocalScale(), punch, duration, vibrato, elasticity, set),
                  object, options);
}

TweenId DoPunchPosition(SceneObject& object, Vec3 punch, float duration, int vibrato, float elasticity,
                        const TweenOptions& options) {
    TweenSystem& tweens = TweensOf(object);
    auto set = OnObject(object, [](SceneObject& o, Vec3 v) { o.SetLocalPosition(v); });
    return Finish(tweens, tweens.Punch(object.LocalPosition(), punch, duration, vibrato, elasticity, set),
                  object, options);
}

std::size_t KillTweensOf(const SceneObject& object, bool complete) {
    // Where no tween system runs there is nothing to stop.
    TweenSystem* tweens = object.GetWorld().TryService<TweenSystem>();
    // With complete=true the tweens jump to their final values and run their completion callbacks
    // before this returns; otherwise the values stay where they are.
    return tweens ? tweens->KillTarget(TargetKey(object), complete) : 0;
}

}  // namespace engine
