#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

// The chapter flow as the pieces it runs see it: quests ask which quest is current and move it
// on, pickups hand things to the player, the panels restage a quest after a revive and pick the
// ending line. The chapter scene's flow registers itself with its world, the newest one winning;
// once it is gone its world has none until the next chapter scene brings its own.
class ChapterFlow {
  public:
    virtual ~ChapterFlow() = default;

    virtual int CurrentChapter() const = 0;
    virtual int CurrentQuest() const = 0;
    // The current quest is complete: move on, or finish the chapter after the last quest.
    virtual void NextQuestSetUp() = 0;
    // After a revive: stage the current quest again and put the player back at its start.
    virtual void ResetCurrentQuest() = 0;
    // A piece of the current quest was done: the progress shown with its hint changes.
    virtual void OnQuestProgress() = 0;
    // The player object, and the camera that looks where a quest's start looks; either may be
    // unset in a scene built by hand.
    virtual engine::SceneObject* Character() const = 0;
    virtual engine::SceneObject* MainCamera() const = 0;
};

// `flow` is the component that implements ChapterFlow; it stays the world's flow while it lives.
void RegisterChapterFlow(engine::World& world, engine::Component& flow);
// The world's chapter flow, or null outside a chapter (the menu, a level opened on its own).
ChapterFlow* ChapterFlowOf(engine::World& world);
