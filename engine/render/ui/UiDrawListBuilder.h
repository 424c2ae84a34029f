#pragma once
// Appends tinted, textured shapes to a UI draw list. Shapes that share a picture and a clip
// rectangle in a row go into one command, and a shape wholly outside its clip rectangle is
// left out, so a list of chapters scrolled far off costs nothing to draw.

#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/UiDrawList.h"

namespace engine::render {

// Window pixels, origin bottom left.
struct PixelRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
    bool IsEmpty() const { return !(x1 > x0 && y1 > y0); }
};

// Texture coordinates of a rectangle's corners; v = 0 is the picture's top row.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // left, top, right, bottom
};

PixelRect Intersect(const PixelRect& a, const PixelRect& b);
std::uint32_t PackColor(Color color);

class UiDrawListBuilder {
  public:
    explicit UiDrawListBuilder(UiDrawList& list) : list_(list) {}

    void Clear() {
        list_.Clear();
        groupStart_ = 0;
    }
    // Shapes from here on open their own commands instead of joining the last one, so a run
    // of commands can be drawn apart from those before it.
    void StartGroup() { groupStart_ = list_.commands.size(); }

    // A rectangle whose bottom-left corner shows the picture at (uv.u0, uv.v1).
    void AddQuad(const UiImage& image, const PixelRect& rect, const UvRect& uv, std::uint32_t rgba,
                 const PixelRect& clip);
    // A polygon whose every corner the first one sees (a convex one, or a ring sector from its
    // centre), its corners in order, drawn as triangles fanning out from the first.
    void AddFan(const UiImage& image, const UiVertex* corners, int count, const PixelRect& clip);

  private:
    // Opens a new command unless the last one already draws this picture in this clip.
    void Target(const UiImage& image, const PixelRect& clip);

    UiDrawList& list_;
    std::size_t groupStart_ = 0;
};

}  // namespace engine::render
