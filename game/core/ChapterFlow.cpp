/*
 * Keeps one chapter flow per world, in that world's own state.
 */
#include "game/core/ChapterFlow.h"

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace {

struct RegisteredChapterFlow {
    engine::Ref<engine::Component> flow;
};

}  // namespace

void RegisterChapterFlow(engine::World& world, engine::Component& flow) {
    world.State<RegisteredChapterFlow>().flow = &flow;
}

ChapterFlow* ChapterFlowOf(engine::World& world) {
    // The cast crosses from Component to ChapterFlow, and null passes through it.
    return dynamic_cast<ChapterFlow*>(world.State<RegisteredChapterFlow>().flow.Get());
}
