#pragma once
// What the UI hands the renderer each frame: textured, tinted triangles in window pixels with a
// clip rectangle per command, plus the CPU pictures they sample. The UI builds it without GL;
// the renderer uploads each picture once per version and draws the commands in order, blended.

#include <cstdint>
#include <vector>

namespace engine::render {

// Window pixels, origin bottom left (the canvas's own convention).
struct UiClipRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct UiVertex {
    float x = 0, y = 0;        // window pixels
    float u = 0, v = 0;        // texture coordinates, v = 0 at the picture's top row
    std::uint32_t rgba = ~0u;  // tint, 8 bits a channel, red in the lowest byte, straight alpha
};

// A picture the UI draws from: sprite images, the glyph atlas. Id 0 is a 1x1 white picture
// the renderer always has, for plain colour.
struct UiImage {
    std::uint32_t id = 0;
    std::uint32_t version = 0;  // changes whenever `rgba` changes (the glyph atlas grows)
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width*height*4 bytes, top row first
};

struct UiDrawCommand {
    std::uint32_t imageId = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;
    UiClipRect clip;  // scissor; a command is never drawn outside it
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    std::vector<const UiImage*> images;  // every picture a command names, valid until the next build

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        images.clear();
    }
};

}  // namespace engine::render
