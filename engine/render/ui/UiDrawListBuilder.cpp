/*
 * Appends tinted, clipped triangles to a draw list and merges neighbours that share a picture and
 * a clip into one command. AddQuad makes four corners for AddFan, which drops shapes outside the
 * clip, lets Target reuse or open a command, then adds the vertices and indices and updates that
 * command's count. Only the last command can grow, so shapes keep the order they were added in.
 */
#include "engine/render/ui/UiDrawListBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

std::uint32_t Channel(float value) {
    // NaN and infinities become 0, since clamp would let NaN through to the rounding. 0.5 gives
    // 127.5, which rounds to 128.
    float v = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    return static_cast<std::uint32_t>(std::lround(v * 255.0f));
}

bool SameClip(const UiClipRect& c, const PixelRect& r) {
    return c.x == r.x0 && c.y == r.y0 && c.width == r.Width() && c.height == r.Height();
}

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool Overlaps(const PixelRect& a, const PixelRect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    PixelRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    // Rectangles that lie apart collapse to zero size instead of a negative one: 0..10 and 20..30
    // give x0 20 and x1 10, raised to 20.
    if (r.x1 < r.x0) r.x1 = r.x0;
    if (r.y1 < r.y0) r.y1 = r.y0;
    return r;
}

std::uint32_t PackColor(Color color) {
    return Channel(color.r) | Channel(color.g) << 8 | Channel(color.b) << 16 | Channel(color.a) << 24;
}

void UiDrawListBuilder::Target(const UiImage& image, const PixelRect& clip) {
    // Commands before groupStart_ are not extended, even when picture and clip match.
    if (list_.commands.size() > groupStart_) {
        const UiDrawCommand& last = list_.commands.back();
        if (last.imageId == image.id && SameClip(last.clip, clip)) return;
    }
    // The list keeps the picture's address, so the picture must outlive the list's use. It is
    // listed once however many commands draw it.
    if (std::find(list_.images.begin(), list_.images.end(), &image) == list_.images.end())
        list_.images.push_back(&image);
    UiDrawCommand command;
    command.imageId = image.id;
    command.firstIndex = static_cast<std::uint32_t>(list_.indices.size());
    command.clip = {clip.x0, clip.y0, clip.Width(), clip.Height()};
    list_.commands.push_back(command);
}

void UiDrawListBuilder::AddQuad(const UiImage& image, const PixelRect& rect, const UvRect& uv,
                                std::uint32_t rgba, const PixelRect& clip) {
    if (rect.IsEmpty() || !Overlaps(rect, clip) || (rgba >> 24) == 0) return;
    // Screen y points up while v runs down the picture, so the bottom corners take v1 and the top
    // ones v0.
    UiVertex corners[4] = {{rect.x0, rect.y0, uv.u0, uv.v1, rgba},
                           {rect.x1, rect.y0, uv.u1, uv.v1, rgba},
                           {rect.x1, rect.y1, uv.u1, uv.v0, rgba},
                           {rect.x0, rect.y1, uv.u0, uv.v0, rgba}};
    AddFan(image, corners, 4, clip);
}

void UiDrawListBuilder::AddFan(const UiImage& image, const UiVertex* corners, int count,
                               const PixelRect& clip) {
    if (count < 3) return;
    PixelRect bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (int i = 1; i < count; ++i) {
        bounds.x0 = std::min(bounds.x0, corners[i].x);
        bounds.y0 = std::min(bounds.y0, corners[i].y);
        bounds.x1 = std::max(bounds.x1, corners[i].x);
        bounds.y1 = std::max(bounds.y1, corners[i].y);
    }
    // Tested before Target, so a shape that is dropped leaves no empty command behind.
    if (!Overlaps(bounds, clip)) return;
    Target(image, clip);
    auto base = static_cast<std::uint32_t>(list_.vertices.size());
    list_.vertices.insert(list_.vertices.end(), corners, corners + count);
    // Triangles share the first corner, which suits convex outlines: four corners give (0, 1, 2)
    // and (0, 2, 3), offset by base.
    for (int i = 1; i + 1 < count; ++i) {
        list_.indices.push_back(base);
        list_.indices.push_back(base + static_cast<std::uint32_t>(i));
        list_.indices.push_back(base + static_cast<std::uint32_t>(i + 1));
    }
    // Recounted from the command's first index, which also covers shapes merged into it earlier.
    list_.commands.back().indexCount =
        static_cast<std::uint32_t>(list_.indices.size()) - list_.commands.back().firstIndex;
}

}  // namespace engine::render
